// Where a writer puts its text, piece by piece, so that no whole document
// need be held.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quorvik {

using TextOut = std::function<void(std::string_view text)>;

// Gathers small writes into pieces of about 64 KB for a writer's output.
class Pieces {
 public:
  explicit Pieces(TextOut out) : out_(std::move(out)) {}
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;
  ~Pieces() = default;

  std::string& text() { return text_; }
  // Hands the text on when it has grown to a piece.
  void Maybe() {
    if (text_.size() >= kPieceSize) Flush();
  }
  void Flush() {
    if (!text_.empty()) out_(text_);
    text_.clear();
  }

 private:
  static constexpr std::size_t kPieceSize = 64 * 1024;
  TextOut out_;
  std::string text_;
};

// What a piece-by-piece writer writes, as one text.
template <class Model>
std::string Whole(void (*write)(const Model&, const TextOut&), const Model& model) {
  std::string text;
  write(model, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace quorvik
