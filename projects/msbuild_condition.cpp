/*
 * Cuts a condition into lexemes, then parses and evaluates them in a single descent, with no
 * syntax tree in between. Properties are expanded only when the parser reaches an operand, so a
 * quote or an operator inside a property's value cannot change the syntax. Whatever either stage
 * cannot tell is thrown as Untold, which ConditionHolds catches and turns into true.
 */
#include "projects/msbuild_condition.h"

#include <optional>
#include <vector>

#include "support/text.h"

namespace quorvik {
namespace {

enum class Token { kText, kWord, kEqual, kNotEqual, kNot, kOpen, kClose, kComma, kEnd };

struct Lexeme {
  Token token;
  std::string text;  // a quoted text without its quotes, or a word
};

bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

// Deeper nesting than this is no real condition, and would only wear the
// stack down.
constexpr int kMaxDepth = 100;

// Raised by the parser when the condition cannot be told.
struct Untold {};

// The lexemes of a condition; an unquoted "$(Name)" is one word.
std::vector<Lexeme> Lex(std::string_view text) {
  std::vector<Lexeme> lexemes;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '\'') {
      const std::size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) throw Untold{};
      lexemes.push_back({Token::kText, std::string(text.substr(i + 1, close - i - 1))});
      i = close + 1;
    } else if (text.substr(i, 2) == "==" || text.substr(i, 2) == "!=") {
      // Tested before the single "!", or "!=" would come out as kNot and a stray "=".
      lexemes.push_back({c == '=' ? Token::kEqual : Token::kNotEqual, {}});
      i += 2;
    } else if (c == '!' || c == '(' || c == ')' || c == ',') {
      const Token token = c == '!'   ? Token::kNot
                          : c == '(' ? Token::kOpen
                          : c == ')' ? Token::kClose
                                     : Token::kComma;
      lexemes.push_back({token, {}});
      ++i;
    } else if (text.substr(i, 2) == "$(") {
      const std::size_t close = text.find(')', i);
      if (close == std::string_view::npos) throw Untold{};
      // The word keeps its "$(" and ")", because Operand passes it to ExpandProperties as written.
      lexemes.push_back({Token::kWord, std::string(text.substr(i, close + 1 - i))});
      i = close + 1;
    } else if (IsWordCharacter(c)) {
      std::size_t end = i;
      while (end < text.size() && IsWordCharacter(text[end])) ++end;
      // Keywords are plain words here and are recognised only by the parser, so a quoted 'and'
      // stays an operand.
      lexemes.push_back({Token::kWord, std::string(text.substr(i, end - i))});
      i = end;
    } else {
      throw Untold{};  // "<", ">", "@(", "%(" ...
    }
  }
  // The parser relies on this last lexeme: it looks at the current one without a bounds check.
  lexemes.push_back({Token::kEnd, {}});
  return lexemes;
}

// A recursive descent over the lexemes:
//   or := and {"or" and};  and := unary {"and" unary};
//   unary := "!" unary | "(" or ")" | "exists" "(" operand ")" | operand [("=="|"!=") operand]
class Parser {
 public:
  Parser(std::vector<Lexeme> lexemes, const MsBuildProperties& properties,
         const std::function<bool(const std::string&)>& exists)
      : lexemes_(std::move(lexemes)), properties_(properties), exists_(exists) {}

  bool Whole() {
    const bool holds = Or();
    if (Next().token != Token::kEnd) throw Untold{};
    return holds;
  }

 private:
  const Lexeme& Peek() const { return lexemes_[at_]; }
  // Stays on kEnd once there, so a call after the last lexeme gives kEnd again instead of leaving
  // the vector.
  const Lexeme& Next() { return lexemes_[at_ < lexemes_.size() - 1 ? at_++ : at_]; }
  bool PeekWord(std::string_view word) const {
    return Peek().token == Token::kWord && EqualsNoCase(Peek().text, word);
  }
  void Expect(Token token) {
    if (Next().token != token) throw Untold{};
  }

  // Both sides are evaluated: a side that cannot be told makes the whole
  // condition untold.
  bool Or() {
    bool holds = And();
    while (PeekWord("or")) {
      Next();
      // And() stands on the left so that it runs even when holds is already true; otherwise its
      // lexemes would stay unread and Whole would find them left over.
      holds = And() || holds;
    }
    return holds;
  }
  bool And() {
    bool holds = Unary();
    while (PeekWord("and")) {
      Next();
      holds = Unary() && holds;
    }
    return holds;
  }

  // A "!" negates the whole comparison after it: "!'a' == 'b'" reads 'a' == 'b' first, which is
  // false, and gives true.
  bool Unary() {
    if (Peek().token == Token::kNot || Peek().token == Token::kOpen) {
      // Both "!" and "(" count as a level, as each makes one more nested call; the 101st open
      // level gives up.
      if (++depth_ > kMaxDepth) throw Untold{};
      const bool negated = Next().token == Token::kNot;
      bool holds = negated ? !Unary() : Or();
      if (!negated) Expect(Token::kClose);
      --depth_;
      return holds;
    }
    // Looking one lexeme ahead stays in range, since kEnd follows every word. Without a "(" the
    // word is read as an ordinary operand.
    if (PeekWord("exists") && lexemes_[at_ + 1].token == Token::kOpen) {
      at_ += 2;
      const std::string path = Operand();
      Expect(Token::kClose);
      return !path.empty() && exists_(path);
    }
    const std::string left = Operand();
    const Token comparison = Peek().token;
    if (comparison != Token::kEqual && comparison != Token::kNotEqual) return Truth(left);
    Next();
    const std::string right = Operand();
    // With equal sides this is true == true for "==" and true == false for "!=", so one line
    // serves both.
    return EqualsNoCase(left, right) == (comparison == Token::kEqual);
  }

  // A quoted text or a word, expanded.
  std::string Operand() {
    const Lexeme& lexeme = Next();
    if (lexeme.token != Token::kText && lexeme.token != Token::kWord) throw Untold{};
    if (lexeme.token == Token::kWord && lexeme.text.empty()) throw Untold{};
    if (lexeme.text.find("@(") != std::string::npos ||
        lexeme.text.find("%(") != std::string::npos) {
      throw Untold{};
    }
    Expansion expansion = ExpandProperties(lexeme.text, properties_, Undefined::kEmpty);
    if (!expansion.plain) throw Untold{};
    return std::move(expansion.text);
  }

  static bool Truth(const std::string& text) {
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    throw Untold{};
  }

  std::vector<Lexeme> lexemes_;
  std::size_t at_ = 0;
  int depth_ = 0;
  const MsBuildProperties& properties_;
  const std::function<bool(const std::string&)>& exists_;
};

}  // namespace

bool ConditionHolds(std::string_view condition, const MsBuildProperties& properties,
                    const std::function<bool(const std::string&)>& exists) {
  if (TrimSpaces(condition).empty()) return true;
  try {
    return Parser(Lex(condition), properties, exists).Whole();
  } catch (const Untold&) {
    // One untold part outweighs the rest: "'a' == 'b' and 1 < 2" holds, though its left side is
    // false, because Lex gives up at "<".
    return true;
  }
}

}  // namespace quorvik
