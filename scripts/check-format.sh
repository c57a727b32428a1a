#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# Fails when a tracked C++ source differs from what clang-format makes of it (the checked-in .clang-format);
# `clang-format -i FILE` formats one. Run by CTest as the test "format".
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
