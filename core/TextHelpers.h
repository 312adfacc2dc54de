#pragma once
// Small shared helpers: the one Yes/No/Cancel question, fixed-width columns of text and counts,
// shortened comments and the text of record fields. Money has its own module, core/Money.h.
//
// Texts are UTF-8 inside the program; MacRoman exists only inside record fields, whose
// accessors convert. Lengths are counted in characters, never in bytes, since every character
// a record can hold is one MacRoman byte.
#include <cstdint>
#include <string>
#include <string_view>

namespace LQM {

// Asks msg with the buttons Yes, No and Cancel, Yes the default button; true only for Yes.
bool yesnocancel(const std::string& msg);
// The same for a question whose Yes destroys what the user made (entries, check marks, accounts,
// saved forms): No is the default button, so a Return typed ahead keeps it.
bool confirmDestroying(const std::string& msg);
// The same for a question whose Yes does what the user more likely did not mean (store a rate of
// 100 %, sort every month at once, forget every window's place and quit): No is the default button,
// so one Return leaves things as they are.
bool confirmUnlikely(const std::string& msg);

// Blanks after (left-aligned) or before (right-aligned) s up to w characters; never shortened.
std::string padwithspacesafter(std::string_view s, std::int32_t w);
std::string padwithspacesbefore(std::string_view s, std::int32_t w);
// The same appended to out, for texts built of many columns.
void appendpaddedafter(std::string& out, std::string_view s, std::int32_t w);
void appendpaddedbefore(std::string& out, std::string_view s, std::int32_t w);

// A whole number as "-###,##0", right-aligned in w characters.
std::string getfiss(std::int32_t n, std::int32_t w);

// False for the empty text; otherwise true when every character is a blank.
bool isallspaces(std::string_view s);
// s when it has at most w characters, else its first w - 2 characters and "..".
std::string shrinkcommentto(std::string_view s, std::int32_t w);

// Text read from a record field, ready to show, compare or print (the field's accessor has
// already turned it into UTF-8).
std::string domydef(std::string_view s);
// Text a user typed, made to hold only what a record field can store (a character MacRoman
// lacks becomes "?"), so that it compares equal with what it becomes once stored.
std::string domyencoding(std::string_view s);

// Characters of a UTF-8 text, and its first n characters.
std::size_t charcount(std::string_view s);
std::string firstchars(std::string_view s, std::size_t n);

// The message of a text longer than its field holds, naming the field as a sentence begins with it, the
// text by its start and its length, and the limit: 'Error: The destination holds at most 50 characters:
// "Drove to the client's new office and…" has 62. Please fix.'
std::string toolongmessage(std::string_view field, std::string_view text, std::size_t limit);

}  // namespace LQM
