/*
 * Hands out each file type as a shared constant, built on the first call, so no static initialiser
 * elsewhere can reach it unbuilt.
 */
#include "core/FileTypes1.h"

namespace FileTypes1 {

const lq::FileType& LQDoc() {
  static const lq::FileType t{"LeafQuill Document", "LQ8", "LQD8", "L8qv", ""};
  return t;
}

const lq::FileType& LQ7Doc() {
  static const lq::FileType t{"Old LeafQuill Document", "LQ7", "LQD7", "L7qv", ""};
  return t;
}

const lq::FileType& Text() {
  // The extensions form one semicolon-separated string, each with its dot.
  static const lq::FileType t{"text/plain",
                              ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
                              "TEXT", "????", "txt"};  // what the text writers' files end in
  return t;
}

}  // namespace FileTypes1
