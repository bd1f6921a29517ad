/*
 * Writes random text that looks like C, C++ or a header, line by line into a sink. Write puts down
 * the opening comment and the includes, then adds whole items until the target line count is
 * reached. A function's body is built by Body and Statement calling each other, with a depth limit
 * and a shrinking budget to end the recursion. The random choices come from the caller's
 * generator, so adding or removing a single draw changes the text that follows it.
 */
#include "bench/c_source.h"

#include <string_view>

#include "bench/words.h"

namespace quorvik::bench {

namespace {

constexpr std::string_view kCTypes[] = {"int",    "long",   "unsigned", "char*",
                                        "double", "size_t", "BOOL",     "DWORD"};

// Keeps references to the generator, spec and sink, so it must not outlive them. One writer serves
// one file, because the indentation style and the function counter belong to that file.
class CWriter {
 public:
  CWriter(Rng& rng, const CSourceSpec& spec, TextSink& out) : rng_(rng), spec_(spec), out_(out) {
    // About a quarter of the files are indented with spaces and the rest with tabs. The draw is
    // made once so that the indentation stays the same throughout a file.
    tabs_ = !rng_.Percent(25);
  }

  void Write() {
    FileComment();
    Includes();
    // The count is checked only between items, so the last item is written to its end and the file
    // can run past the target. A target of 0 leaves just the opening comment and includes.
    while (out_.lines() < spec_.target_lines) {
      if (spec_.kind == CKind::kHeader) {
        HeaderItem();
      } else {
        TopLevelItem();
      }
    }
    // Pairs with the #ifndef that FileComment writes for headers alone.
    if (spec_.kind == CKind::kHeader) out_.Line("#endif /* " + Guard() + " */");
  }

 private:
  std::string Indent(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += tabs_ ? "\t" : "    ";
    return text;
  }
  void L(int depth, std::string_view text) { out_.Line(Indent(depth), text); }
  std::string Var() { return std::string("n") + std::string(rng_.Pick(kNouns)); }
  // Makes no random draw, so the opening and closing lines of a header get the same name.
  std::string Guard() { return spec_.name + "_H_INCLUDED"; }
  // The doubled backslash puts the two characters of an escape into the generated literal; a real
  // line break there would split it over two lines.
  std::string Literal() { return "\"" + std::string(rng_.Pick(kPhrases)) + "\\n\""; }

  void FileComment();
  void Includes();
  void HeaderItem();
  void TopLevelItem();
  void StructBlock(bool typedef_form);
  void EnumBlock();
  void Function();
  void ClassBlock();
  void Body(int depth, int statements);
  void Statement(int depth, int budget);
  void SimpleStatement(int depth);
  void BlockComment(int depth);

  Rng& rng_;
  const CSourceSpec& spec_;
  TextSink& out_;
  bool tabs_ = true;
  // Its value is appended to each function's name, so two functions that draw the same identifier
  // still differ.
  int functions_ = 0;
};

void CWriter::FileComment() {
  out_.Line("/*");
  out_.Line(" * " + spec_.name + "." + CExtension(spec_.kind) + ": " +
            std::string(rng_.Pick(kPhrases)));
  out_.Line(" *");
  out_.Line(" * Copyright (c) 1998 the authors. All rights reserved.");
  out_.Line(" */");
  out_.Line("");
  if (spec_.kind != CKind::kHeader) return;
  out_.Line("#ifndef " + Guard());
  out_.Line("#define " + Guard());
  out_.Line("");
}

void CWriter::Includes() {
  constexpr std::string_view kSystem[] = {"<windows.h>", "<stdio.h>", "<stdlib.h>", "<string.h>",
                                          "<tchar.h>",   "<vector>",  "<string>"};
  int count = static_cast<int>(rng_.Between(2, 7));
  for (int i = 0; i < count; ++i) out_.Line("#include " + std::string(rng_.Pick(kSystem)));
  out_.Line("#include \"" + Identifier(rng_, false) + ".h\"");
  out_.Line("");
  if (rng_.Percent(50)) {
    out_.Line("#define MAX_" + std::string(rng_.Pick(kNouns)) + " " +
              std::to_string(rng_.Between(8, 4096)));
    // Only about half the files get this definition. In the others the #if TRACE_ON blocks test an
    // undefined name, which the preprocessor takes as 0.
    out_.Line("#define TRACE_ON 0  /* set to 1 for a debug trace */");
    out_.Line("");
  }
}

void CWriter::HeaderItem() {
  switch (rng_.Below(5)) {
    case 0:
      StructBlock(rng_.Percent(50));
      break;
    case 1:
      EnumBlock();
      break;
    case 2:
      if (rng_.Percent(50)) BlockComment(0);
      out_.Line("extern " + std::string(rng_.Pick(kCTypes)) + " " + Identifier(rng_, true) +
                "(const char* psz" + std::string(rng_.Pick(kNouns)) + ", int nFlags);");
      break;
    case 3:
      out_.Line("// " + std::string(rng_.Pick(kPhrases)));
      break;
    default:
      // The name does not change within a file, so a header gets either classes or these macros
      // from this case, never both. A name of six characters gives classes, one of seven gives
      // macros.
      if (spec_.name.size() % 2 == 0)
        ClassBlock();
      else
        out_.Line("#define IS_" + std::string(rng_.Pick(kNouns)) + "(x) ((x) != 0)");
  }
}

void CWriter::TopLevelItem() {
  std::size_t pick = rng_.Below(100);
  // One draw settles both the item and its form: 0 to 2 gives a typedef, 3 to 5 a plain struct.
  if (pick < 6) return StructBlock(pick < 3);
  if (pick < 9) return EnumBlock();
  // In a C file a draw of 9 to 11 fails this test and falls to the next one, which writes a static
  // variable, so C files get no classes.
  if (pick < 12 && spec_.kind == CKind::kCpp) return ClassBlock();
  if (pick < 16) {
    out_.Line("static " + std::string(rng_.Pick(kCTypes)) + " g_" + Var() + ";");
    return;
  }
  Function();
}

void CWriter::StructBlock(bool typedef_form) {
  std::string name = Identifier(rng_, false);
  out_.Line(typedef_form ? std::string("typedef struct tag") + name : "struct " + name);
  out_.Line("{");
  int fields = static_cast<int>(rng_.Between(2, 9));
  for (int i = 0; i < fields; ++i) {
    L(1, std::string(rng_.Pick(kCTypes)) + "\t" + Var() + ";" +
             (rng_.Percent(30) ? "\t// " + std::string(rng_.Pick(kPhrases)) : ""));
  }
  out_.Line(typedef_form ? "} " + name + ";" : std::string("};"));
  out_.Line("");
}

void CWriter::EnumBlock() {
  out_.Line("enum " + Identifier(rng_, false) + " {");
  int values = static_cast<int>(rng_.Between(2, 8));
  for (int i = 0; i < values; ++i)
    L(1, std::string("k") + Identifier(rng_, false) + " = " + std::to_string(i) + ",");
  out_.Line("};");
  out_.Line("");
}

void CWriter::ClassBlock() {
  std::string name = std::string("C") + Identifier(rng_, false);
  out_.Line("class " + name + " : public CObject");
  out_.Line("{");
  out_.Line("public:");
  L(1, name + "();");
  L(1, "virtual ~" + name + "();");
  L(1, "BOOL " + Identifier(rng_, true) + "(LPCTSTR pszPath) const;");
  out_.Line("");
  out_.Line("protected:");
  L(1, "/* " + std::string(rng_.Pick(kPhrases)) + " */");
  L(1, "int m_" + Var() + ";");
  out_.Line("};");
  out_.Line("");
}

void CWriter::Function() {
  ++functions_;
  if (rng_.Percent(50))
    BlockComment(0);
  else if (rng_.Percent(30))
    out_.Line("// " + std::string(rng_.Pick(kPhrases)));
  std::string heading = std::string(rng_.Pick(kCTypes)) + " " + Identifier(rng_, true) +
                        std::to_string(functions_) + "(int " + Var() + ", const char* psz)";
  if (rng_.Percent(70)) {
    out_.Line(heading);
    out_.Line("{");
  } else {
    out_.Line(heading + " {");
  }
  // The number drawn counts the statements of the outermost level only; nested blocks add lines of
  // their own.
  Body(1, static_cast<int>(rng_.Between(3, 35)));
  L(1, "return 0;");
  out_.Line("}");
  out_.Line("");
}

void CWriter::Body(int depth, int statements) {
  // The budget handed on is the number of statements left, this one included. It falls to 1 at the
  // end, so none of the last three statements of a body can open a block.
  for (int i = 0; i < statements; ++i) Statement(depth, statements - i);
}

void CWriter::Statement(int depth, int budget) {
  std::size_t pick = rng_.Below(100);
  // Both limits keep the recursion finite. A budget of 10 opens a body of at most 5 statements;
  // the first of those has at most a budget of 5 and can open one of at most 2, where nesting
  // stops.
  if (depth < 5 && budget > 3 && pick < 14) {
    constexpr std::string_view kOpen[] = {"if (nCount > 0)", "for (i = 0; i < nCount; i++)",
                                          "while (*psz != '\\0')", "else if (psz == NULL)"};
    std::string_view open = rng_.Pick(kOpen);
    bool brace_alone = rng_.Percent(70);
    L(depth, brace_alone ? std::string(open) : std::string(open) + " {");
    if (brace_alone) L(depth, "{");
    Body(depth + 1, static_cast<int>(rng_.Between(1, budget / 2)));
    L(depth, "}");
    return;
  }
  // Also receives the draws below 14 that were refused a block, so deep or short bodies hold more
  // line comments.
  if (pick < 22) return L(depth, "// " + std::string(rng_.Pick(kPhrases)));
  if (pick < 25) return BlockComment(depth);
  // Blank lines come in two forms, mostly empty and now and then holding only indentation.
  if (pick < 33) return out_.Line(rng_.Percent(10) ? Indent(depth) : std::string());
  if (pick < 37) {
    // Directives bypass L so that they start in the first column at any depth.
    out_.Line("#if TRACE_ON");
    L(depth, "TRACE(\"%s\\n\", psz);");
    out_.Line("#endif");
    return;
  }
  SimpleStatement(depth);
}

void CWriter::SimpleStatement(int depth) {
  switch (rng_.Below(8)) {
    case 0:
      L(depth, std::string(rng_.Pick(kCTypes)) + " " + Var() + " = 0;");
      break;
    case 1:
      L(depth, "printf(" + Literal() + ", " + Var() + ");");
      break;
    case 2:
      // The slashes inside the string do not start a comment, but those after the semicolon do. A
      // reader of this line has to follow the quotes to tell them apart.
      L(depth, "strcpy(szBuffer, \"http://example.invalid/path\");  // not a comment");
      break;
    case 3:
      L(depth, Var() + " += " + Var() + " * " + std::to_string(rng_.Between(1, 99)) + ";");
      break;
    case 4:
      L(depth, "if (!" + Identifier(rng_, true) + "(psz)) return -1;");
      break;
    case 5:
      L(depth,
        Var() + " = " + Identifier(rng_, true) + "(psz, " + Var() + "); /* checked below */");
      break;
    case 6:
      L(depth, "ASSERT(" + Var() + " >= 0);");
      break;
    default:
      L(depth, "psz++;");
  }
}

void CWriter::BlockComment(int depth) {
  // About two in five comments fit on one line. The others take 3 to 8 lines, since the opening
  // and closing marks stand alone around 1 to 6 phrases.
  if (rng_.Percent(40)) return L(depth, "/* " + std::string(rng_.Pick(kPhrases)) + " */");
  L(depth, "/*");
  int lines = static_cast<int>(rng_.Between(1, 6));
  for (int i = 0; i < lines; ++i) L(depth, " * " + std::string(rng_.Pick(kPhrases)));
  L(depth, " */");
}

}  // namespace

void WriteCSource(Rng& rng, const CSourceSpec& spec, TextSink& sink) {
  CWriter(rng, spec, sink).Write();
}

const char* CExtension(CKind kind) {
  switch (kind) {
    case CKind::kCpp:
      return "cpp";
    case CKind::kHeader:
      return "h";
    case CKind::kC:
      break;
  }
  return "c";
}

CKind PickCKind(Rng& rng) {
  // A single draw out of 100 is split into 40 for C, 35 for C++ and 25 for headers.
  std::size_t pick = rng.Below(100);
  if (pick < 40) return CKind::kC;
  if (pick < 75) return CKind::kCpp;
  return CKind::kHeader;
}

}  // namespace quorvik::bench
