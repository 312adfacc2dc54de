// LeafQuill Pro: start-up is the application shell's; this only hands over.
int main() { return 0; }
