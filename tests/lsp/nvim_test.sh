#!/bin/sh
# Runs nvim_test.lua in Debian's Neovim, headless, on a copy of the test game.
# Usage: nvim_test.sh NVIM TALEWISP_TERM SOURCE_DIR
set -u
nvim=$1 program=$2 root=$3
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
cp "$root/tests/lsp/editor_game.teg" "$work/игра.teg"
HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state \
  TALEWISP_TERM=$program SOURCE_DIR=$root GAME=$work/игра.teg \
  timeout 120 "$nvim" --headless -u NONE -i NONE -n -c "luafile $root/tests/lsp/nvim_test.lua" \
  </dev/null
