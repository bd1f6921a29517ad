/*
 * Writes one random Visual Basic form, class or standard module to a TextSink. The header for the
 * kind comes first, then the declarations, then whole procedures until a size target is reached. A
 * procedure's body is built by Body() and Statement(), which call each other through the block
 * writers; the depth and a statement budget keep that recursion finite. Names are drawn anew at
 * each use, so the lines have the form of Visual Basic without agreeing with one another. The
 * choices share the caller's generator, so an extra draw shifts what follows.
 */
#include "bench/vb_source.h"

#include <string_view>

#include "bench/words.h"

namespace quorvik::bench {

namespace {

constexpr std::string_view kTypes[] = {"Long",   "String",  "Integer", "Boolean",
                                       "Double", "Variant", "Date",    "Currency"};
// Listed in the order of kTypes, but Var() and TypeName() draw separately, so a name's prefix need
// not match the type declared for it.
constexpr std::string_view kPrefixes[] = {"lng", "str", "int", "bln", "dbl", "var", "dtm", "cur"};

// The writer of one module: the header, the declarations, then procedures.
class VbWriter {
 public:
  VbWriter(Rng& rng, const VbModuleSpec& spec, TextSink& out) : rng_(rng), spec_(spec), out_(out) {
    // The four-space unit is listed twice, so half the modules get it and a quarter each get a tab
    // or two spaces. The array is local, but unit_ may keep a view of its text because string
    // literals live as long as the program.
    constexpr std::string_view kUnits[] = {"\t", "    ", "  ", "    "};
    unit_ = rng_.Pick(kUnits);
  }

  // Procedures follow while both the line and the byte count are under target. The test comes only
  // between procedures, so with 98 of 100 lines written another full one is added: a module may
  // overshoot but does not stop inside a procedure.
  void Write() {
    switch (spec_.kind) {
      case VbKind::kForm:
        FormHeader();
        break;
      case VbKind::kClass:
        ClassHeader();
        break;
      case VbKind::kModule:
        Attributes(false);
        break;
    }
    Declarations();
    while (out_.lines() < spec_.target_lines && out_.bytes() < spec_.target_bytes) Procedure();
  }

 private:
  // At depth 0 the text stays empty, and no draw is made for the irregular spaces.
  std::string Indent(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += unit_;
    // Now and then a line indented by hand, with spaces after a tab.
    if (depth > 0 && rng_.Percent(4)) text += rng_.Percent(50) ? " " : "\t  ";
    return text;
  }
  void L(int depth, std::string_view text) { out_.Line(Indent(depth), text); }
  // About one blank line in twelve holds one unit of indentation instead of being empty, so both
  // forms occur.
  void Blank() { out_.Line(rng_.Percent(8) ? std::string_view(unit_) : std::string_view()); }

  std::string Var() {
    std::size_t type = rng_.Below(std::size(kPrefixes));
    return std::string(kPrefixes[type]) + std::string(rng_.Pick(kNouns));
  }
  std::string TypeName() { return std::string(rng_.Pick(kTypes)); }
  // Inside a Visual Basic string two quotes stand for one, so the added piece keeps the literal
  // closed. The phrase abc can come out as "abc ""quoted""".
  std::string Literal() {
    std::string text = "\"";
    text += rng_.Pick(kPhrases);
    if (rng_.Percent(15)) text += " \"\"quoted\"\"";
    return text + "\"";
  }

  void FormHeader();
  void FormControl(int index);
  void ClassHeader();
  void Attributes(bool object);
  void Declarations();
  void DeclarationLine();
  void TypeBlock();
  void Procedure();
  void Heading(std::string_view heading, std::string_view rest);
  void Body(int depth, int statements);
  void Statement(int depth, int budget);
  void SimpleStatement(int depth);
  void ContinuedStatement(int depth);
  void Comment(int depth);
  void IfBlock(int depth, int budget);
  void LoopBlock(int depth, int budget);
  void SelectBlock(int depth, int budget);
  void WithBlock(int depth);

  // The writer holds references only, so the generator, the spec and the sink must outlive it.
  Rng& rng_;
  const VbModuleSpec& spec_;
  TextSink& out_;
  std::string_view unit_;
  // Goes onto the names of the general Subs and Functions, so that an identifier drawn twice still
  // gives different names, such as Load1 and Load2.
  int procedures_ = 0;
};

void VbWriter::FormHeader() {
  out_.Line("VERSION 5.00");
  if (rng_.Percent(40)) {
    out_.Line("Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"");
  }
  out_.Line("Begin VB.Form " + spec_.name + " ");
  out_.Line("   BorderStyle     =   1  'Fixed Single");
  out_.Line("   Caption         =   \"" + std::string(rng_.Pick(kNouns)) + " details\"");
  out_.Line("   ClientHeight    =   " + std::to_string(rng_.Between(2000, 8000)));
  out_.Line("   ClientLeft      =   45");
  out_.Line("   ClientTop       =   330");
  out_.Line("   ClientWidth     =   " + std::to_string(rng_.Between(3000, 9000)));
  out_.Line("   LinkTopic       =   \"Form1\"");
  out_.Line("   ScaleHeight     =   3195");
  out_.Line("   StartUpPosition =   3  'Windows Default");
  int controls = static_cast<int>(rng_.Between(1, 12));
  // The index ends the control's name and is also its TabIndex, so controls count up from 0 within
  // the form. They have to be written before the End that closes the form's own Begin.
  for (int i = 0; i < controls; ++i) FormControl(i);
  out_.Line("End");
  Attributes(true);
}

void VbWriter::FormControl(int index) {
  constexpr std::string_view kControls[] = {"CommandButton", "TextBox",  "Label",
                                            "CheckBox",      "ComboBox", "Frame"};
  std::string_view control = rng_.Pick(kControls);
  out_.Line("   Begin VB." + std::string(control) + " ctl" + std::string(rng_.Pick(kNouns)) +
            std::to_string(index) + " ");
  out_.Line("      Caption         =   \"&" + std::string(rng_.Pick(kVerbs)) + "\"");
  out_.Line("      Height          =   " + std::to_string(rng_.Between(255, 495)));
  out_.Line("      Left            =   " + std::to_string(rng_.Between(60, 4000)));
  out_.Line("      TabIndex        =   " + std::to_string(index));
  out_.Line("      Top             =   " + std::to_string(rng_.Between(60, 3000)));
  out_.Line("      Width           =   " + std::to_string(rng_.Between(600, 3000)));
  out_.Line("   End");
}

void VbWriter::ClassHeader() {
  out_.Line("VERSION 1.0 CLASS");
  out_.Line("BEGIN");
  out_.Line("  MultiUse = -1  'True");
  out_.Line("  Persistable = 0  'NotPersistable");
  out_.Line("  DataBindingBehavior = 0  'vbNone");
  out_.Line("  DataSourceBehavior  = 0  'vbNone");
  out_.Line("  MTSTransactionMode  = 0  'NotAnMTSObject");
  out_.Line("END");
  Attributes(true);
}

// A standard module carries only its name; forms and classes pass true and get the other four
// attributes. Of the two that vary, VB_Creatable is True for a class and VB_PredeclaredId for a
// form, which Visual Basic gives a default instance.
void VbWriter::Attributes(bool object) {
  out_.Line("Attribute VB_Name = \"" + spec_.name + "\"");
  if (!object) return;
  out_.Line("Attribute VB_GlobalNameSpace = False");
  out_.Line("Attribute VB_Creatable = " +
            std::string(spec_.kind == VbKind::kClass ? "True" : "False"));
  out_.Line("Attribute VB_PredeclaredId = " +
            std::string(spec_.kind == VbKind::kForm ? "True" : "False"));
  out_.Line("Attribute VB_Exposed = False");
}

void VbWriter::Declarations() {
  out_.Line("Option Explicit");
  if (rng_.Percent(30)) out_.Line("Option Compare Text");
  out_.Line("'-----------------------------------------------------------------");
  out_.Line("' " + spec_.name + ": " + std::string(rng_.Pick(kPhrases)));
  out_.Line("'-----------------------------------------------------------------");
  Blank();
  // This counts declarations, not lines: the SendMessage one takes three lines.
  int count = static_cast<int>(rng_.Between(4, 30));
  for (int i = 0; i < count; ++i) DeclarationLine();
  if (rng_.Percent(40)) TypeBlock();
  Blank();
}

void VbWriter::DeclarationLine() {
  // Visual Basic does not accept public constants or Declare statements in forms and classes, so
  // only a standard module draws for Public.
  std::string_view scope =
      spec_.kind == VbKind::kModule && rng_.Percent(50) ? "Public " : "Private ";
  // Values 6 and 7 both reach the default, so a quarter of the draws declare a variable and an
  // eighth goes to each other case.
  switch (rng_.Below(8)) {
    case 0:
      out_.Line(std::string(scope) + "Const " + Identifier(rng_, false) +
                " As Long = " + std::to_string(rng_.Between(1, 9999)));
      break;
    case 1:
      out_.Line((spec_.kind == VbKind::kModule ? "Global Const APP_" : "Const APP_") +
                std::string(rng_.Pick(kNouns)) + " = " + Literal());
      break;
    case 2:
      out_.Line(std::string(scope) + "Declare Function " + Identifier(rng_, true) +
                " Lib \"kernel32\" Alias \"" + Identifier(rng_, true) + "A\" () As Long");
      break;
    case 3:
      // The trailing underscores join these three lines into a single statement.
      out_.Line("Private Declare Function SendMessage Lib \"user32\" Alias \"SendMessageA\" ( _");
      L(1, "ByVal hwnd As Long, ByVal wMsg As Long, _");
      L(1, "ByVal wParam As Long, lParam As Any) As Long");
      break;
    case 4:
      Comment(0);
      break;
    case 5:
      Blank();
      break;
    default:
      out_.Line(std::string(rng_.Percent(20) ? "Dim m_" : "Private m_") + Var() + " As " +
                TypeName());
  }
}

void VbWriter::TypeBlock() {
  std::string_view scope = spec_.kind == VbKind::kModule ? "Public Type " : "Private Type ";
  out_.Line(std::string(scope) + "t" + Identifier(rng_, false));
  int fields = static_cast<int>(rng_.Between(2, 8));
  for (int i = 0; i < fields; ++i) L(1, Var() + " As " + TypeName());
  out_.Line("End Type");
  Blank();
}

// Opens the parameter list but leaves closing it to the caller, so rest must start with the
// closing parenthesis. A heading of "Sub Load1" and a rest of ")" can give "Sub Load1()". One
// heading in ten is continued on a second line.
void VbWriter::Heading(std::string_view heading, std::string_view rest) {
  if (rng_.Percent(10)) {
    out_.Line(std::string(heading) + "(ByVal " + Var() + " As Long, _");
    L(1, "ByVal " + Var() + " As String" + std::string(rest));
    return;
  }
  out_.Line(std::string(heading) + (rng_.Percent(50) ? "(" : "(ByVal " + Var() + " As Long") +
            std::string(rest));
}

void VbWriter::Procedure() {
  ++procedures_;
  if (rng_.Percent(30)) Comment(0);
  std::string name = Identifier(rng_, true) + std::to_string(procedures_);
  // Values 6 to 8 stand for properties, so only classes can draw them. A form turns 0 and 1 into
  // event handlers and 2 into a Sub; the other kinds make a Sub of 0 to 2. Values 3 to 5 give a
  // Function everywhere.
  std::size_t form = rng_.Below(spec_.kind == VbKind::kClass ? 9 : 6);
  // Friend comes last so that the bound of 3 used for forms and standard modules leaves it out.
  constexpr std::string_view kScopes[] = {"Private ", "Public ", "", "Friend "};
  std::string_view scope = kScopes[rng_.Below(spec_.kind == VbKind::kClass ? 4 : 3)];
  std::string_view trailer;
  if (spec_.kind == VbKind::kForm && form < 2) {
    constexpr std::string_view kEvents[] = {"_Click()", "_Change()", "_GotFocus()", "_LostFocus()"};
    out_.Line("Private Sub ctl" + Identifier(rng_, false) + std::string(rng_.Pick(kEvents)));
    trailer = "End Sub";
  } else if (form < 3) {
    Heading(std::string(scope) + "Sub " + name, ")");
    trailer = "End Sub";
  } else if (form < 6) {
    Heading(std::string(scope) + "Function " + name, ") As " + TypeName());
    trailer = "End Function";
  } else {
    // Taking 6 from the form gives the index: 6 is Get, 7 Let and 8 Set. Only Get has a return
    // type.
    constexpr std::string_view kAccess[] = {"Property Get ", "Property Let ", "Property Set "};
    Heading("Public " + std::string(kAccess[form - 6]) + std::string(rng_.Pick(kNouns)),
            form == 6 ? ") As Long" : ")");
    trailer = "End Property";
  }
  Body(1, static_cast<int>(rng_.Between(3, 40)));
  out_.Line(trailer);
  Blank();
}

void VbWriter::Body(int depth, int statements) {
  // Nested bodies start at depth 2 or more, so a procedure has at most one handler and one
  // ErrHandler label.
  bool handler = depth == 1 && rng_.Percent(30);
  if (handler) L(depth, "On Error GoTo ErrHandler");
  // The budget is the number of statements left, this one included: five statements get 5, 4, 3, 2
  // and 1. A whole block counts as one statement, so a body can run to far more lines than its
  // count.
  for (int i = 0; i < statements; ++i) Statement(depth, statements - i);
  if (!handler) return;
  L(depth, "Exit Sub");
  out_.Line("ErrHandler:");
  L(depth, "MsgBox \"Error \" & Err.Number & \": \" & Err.Description, vbCritical, " + Literal());
}

void VbWriter::Statement(int depth, int budget) {
  // One draw serves both groups of tests. A pick of 12 starts a loop at depth 2 with budget 10,
  // but with budget 3 the first group is skipped and the same pick writes a comment. Comments are
  // therefore more frequent where blocks are not allowed.
  std::size_t pick = rng_.Below(100);
  // The depth limit ends the recursion. A budget over 3 makes budget / 2 at least 2, which keeps
  // the ranges drawn in the block writers from being empty.
  if (depth < 5 && budget > 3) {
    if (pick < 9) return IfBlock(depth, budget);
    if (pick < 14) return LoopBlock(depth, budget);
    if (pick < 16) return SelectBlock(depth, budget);
    if (pick < 18) return WithBlock(depth);
  }
  if (pick < 26) return Comment(depth);
  if (pick < 34) return Blank();
  if (pick < 39) return ContinuedStatement(depth);
  SimpleStatement(depth);
}

void VbWriter::SimpleStatement(int depth) {
  switch (rng_.Below(10)) {
    case 0:
      L(depth, "Dim " + Var() + " As " + TypeName());
      break;
    case 1:
      L(depth, Var() + " = " + Literal() + " & vbCrLf");
      break;
    case 2:
      L(depth, "Call " + Identifier(rng_, true) + "(" + Var() + ", " + Literal() + ")");
      break;
    case 3:
      L(depth, "MsgBox " + Literal() + ", vbInformation, \"" + spec_.name + "\"");
      break;
    case 4:
      L(depth, "Set obj" + std::string(rng_.Pick(kNouns)) + " = Nothing");
      break;
    case 5:
      L(depth, "Debug.Print " + Var() + " ' " + std::string(rng_.Pick(kPhrases)));
      break;
    case 6:
      L(depth, "If " + Var() + " = 0 Then Exit Sub");
      break;
    default:
      L(depth,
        Var() + " = " + Var() + " + " + std::to_string(rng_.Between(1, 100)) + " * " + Var());
  }
}

void VbWriter::ContinuedStatement(int depth) {
  L(depth, "strSQL = \"SELECT * FROM " + std::string(rng_.Pick(kNouns)) + "s \" & _");
  // With the opening and closing lines this makes one statement of three to five lines. The last
  // line must have no underscore, or the statement would run on into whatever follows.
  int more = static_cast<int>(rng_.Between(1, 3));
  for (int i = 0; i < more; ++i) {
    L(depth + 1, "\"WHERE " + std::string(rng_.Pick(kNouns)) + "ID = \" & " + Var() + " & _");
  }
  L(depth + 1, "\" ORDER BY 1\"");
}

void VbWriter::Comment(int depth) {
  if (rng_.Percent(10)) return L(depth, "Rem " + std::string(rng_.Pick(kPhrases)));
  L(depth, "' " + std::string(rng_.Pick(kPhrases)));
}

void VbWriter::IfBlock(int depth, int budget) {
  L(depth, "If " + Var() + " > " + std::to_string(rng_.Between(0, 50)) + " Then");
  // The branch gets at most half the remaining budget: 10 left allows 1 to 5 statements.
  Body(depth + 1, static_cast<int>(rng_.Between(1, budget / 2)));
  // Of all If blocks, 12 in 100 get an ElseIf and 28 an Else, the product of the two chances.
  if (rng_.Percent(40)) {
    L(depth, rng_.Percent(30) ? "ElseIf " + Var() + " = 0 Then" : std::string("Else"));
    Body(depth + 1, static_cast<int>(rng_.Between(1, 3)));
  }
  L(depth, "End If");
}

void VbWriter::LoopBlock(int depth, int budget) {
  int inner = static_cast<int>(rng_.Between(1, budget / 2));
  switch (rng_.Below(3)) {
    case 0:
      L(depth, "For i = 1 To " + Var());
      Body(depth + 1, inner);
      L(depth, rng_.Percent(50) ? "Next i" : "Next");
      break;
    case 1:
      L(depth, "Do While Not rs.EOF");
      Body(depth + 1, inner);
      // Written at the depth of the body and after it, so that the loop it depicts moves on to the
      // next record before testing for the end.
      L(depth + 1, "rs.MoveNext");
      L(depth, "Loop");
      break;
    default:
      L(depth, "While " + Var() + " < 10");
      Body(depth + 1, inner);
      L(depth, "Wend");
  }
}

void VbWriter::SelectBlock(int depth, int budget) {
  L(depth, "Select Case " + Var());
  int cases = static_cast<int>(rng_.Between(2, 4));
  for (int i = 0; i < cases; ++i) {
    // The last branch is the Else, so two cases give "Case 1" and "Case Else".
    L(depth + 1, i + 1 == cases ? std::string("Case Else") : "Case " + std::to_string(i + 1));
    Body(depth + 2, static_cast<int>(rng_.Between(1, 1 + budget / 4)));
  }
  L(depth, "End Select");
}

// Has fixed contents and calls no Body(), so it needs no budget and adds no further nesting.
void VbWriter::WithBlock(int depth) {
  L(depth, "With ctl" + std::string(rng_.Pick(kNouns)));
  L(depth + 1, ".Caption = " + Literal());
  L(depth + 1, ".Enabled = True");
  L(depth, "End With");
}

}  // namespace

void WriteVbModule(Rng& rng, const VbModuleSpec& spec, TextSink& sink) {
  VbWriter(rng, spec, sink).Write();
}

const char* VbExtension(VbKind kind) {
  switch (kind) {
    case VbKind::kForm:
      return "frm";
    case VbKind::kClass:
      return "cls";
    case VbKind::kModule:
      // Leaves the switch for the return below, which also gives any other value a result.
      break;
  }
  return "bas";
}

// Out of 100 draws, 35 give a form, 45 a standard module and 20 a class.
VbKind PickVbKind(Rng& rng) {
  std::size_t pick = rng.Below(100);
  if (pick < 35) return VbKind::kForm;
  if (pick < 80) return VbKind::kModule;
  return VbKind::kClass;
}

std::string VbModuleName(Rng& rng, VbKind kind, int index) {
  const char* prefix = kind == VbKind::kForm ? "frm" : kind == VbKind::kClass ? "cls" : "mod";
  // The index keeps names apart when the same identifier is drawn again, provided the caller does
  // not reuse it for the same kind.
  return prefix + Identifier(rng, false) + std::to_string(index);
}

}  // namespace quorvik::bench
