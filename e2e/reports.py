"""Reading reports back and comparing them."""

import difflib
import pathlib

OPENING_LINES = 6
VB_BLOCK_LINES = 17
C_BLOCK_LINES = 8
CLOSING_LINES = 15
CLOSING_RULE = " " * 10 + "=" * 10
NOTE_RULE = "*" * 70


def report_lines(path):
    """The report's lines; every line must end with CR LF."""
    data = pathlib.Path(path).read_bytes()
    assert data.endswith(b"\r\n") or not data, f"{path} does not end with CR LF"
    text = data.decode("latin-1")
    lines = text.split("\r\n")[:-1] if text else []
    assert not any("\n" in line or "\r" in line for line in lines), f"{path}: a bare CR or LF"
    return lines


def assert_same_apart_from_date(actual, expected, what):
    """Compares two reports line by line, the first (date) line aside."""
    assert actual and expected, f"{what}: an empty report"
    if actual[1:] != expected[1:]:
        diff = "\n".join(difflib.unified_diff(expected[1:], actual[1:], "expected", "actual",
                                              lineterm="", n=2))
        raise AssertionError(f"{what}: the reports differ\n{diff}")


def has_closing_block(lines):
    return len(lines) >= CLOSING_LINES and lines[-CLOSING_LINES] == CLOSING_RULE \
        and lines[-1] == NOTE_RULE


def module_blocks(lines, start, block_lines):
    """Splits lines[start:] into module blocks; each must be whole."""
    blocks = []
    index = start
    while index < len(lines):
        block = lines[index:index + block_lines]
        assert block[0].startswith("Module Name:  "), f"line {index + 1}: {block[0]!r}"
        assert len(block) == block_lines and block[-2:] == [" ", " "], \
            f"the module block at line {index + 1} is cut short"
        blocks.append(block)
        index += block_lines
    return blocks
