-- Neovim's own client (vim.lsp) on talewisp-term --lsp, through the project's Neovim setup
-- (editors/nvim): a Windows-1251 game opens, its finding arrives on the right line and
-- columns, gd jumps to a room's and a label's definition, references, hover, completion of
-- a keyword and a room, the outline, a rename of a room everywhere, and the finding goes once
-- the edit that mends it is made.
-- Environment: TALEWISP_TERM (the program), SOURCE_DIR, GAME (a copy of editor_game.teg).
local failures = {}
local function check(ok, what)
  if not ok then
    table.insert(failures, what)
  end
end
local function finish()
  for _, f in ipairs(failures) do
    io.stderr:write('FAILED: ' .. f .. '\n')
  end
  io.stderr:write(#failures == 0 and 'nvim test passed\n' or '')
  vim.cmd('cquit ' .. (#failures == 0 and 0 or 1))
end
local ok, err = pcall(function()
  local published = {} -- each publishDiagnostics as the server sent it
  local default = vim.lsp.handlers['textDocument/publishDiagnostics']
  vim.lsp.handlers['textDocument/publishDiagnostics'] = function(e, result, ctx, config)
    table.insert(published, result)
    return default(e, result, ctx, config)
  end
  vim.g.talewisp_lsp_cmd = { os.getenv('TALEWISP_TERM'), '--lsp' }
  vim.cmd('luafile ' .. os.getenv('SOURCE_DIR') .. '/editors/nvim/plugin/talewisp.lua')
  vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('GAME')))
  local buf = vim.api.nvim_get_current_buf()
  check(vim.bo.fileencoding == 'cp1251', 'the game is read as cp1251, not ' .. vim.bo.fileencoding)
  check(vim.bo.fileformat == 'dos', 'CR LF line ends')
  check(vim.bo.filetype == 'teg', 'the file type is teg')
  local line15 = vim.api.nvim_buf_get_lines(buf, 14, 15, false)[1]
  check(line15 == 'pn Конец пути & setroom чулан', 'the Cyrillic line read back: ' .. tostring(line15))

  -- The finding: on line 15, over «чулан», in UTF-16 columns on the wire.
  check(vim.wait(20000, function() return #published > 0 end, 20), 'diagnostics arrive')
  local first = published[1] and published[1].diagnostics or {}
  check(#first == 1, 'one finding, got ' .. #first)
  local d = first[1] or { range = { start = {}, ['end'] = {} } }
  check(d.code == 'ссылка', 'its kind as the code: ' .. tostring(d.code))
  check(d.range.start.line == 14, 'on line 15')
  check(d.range.start.character == 24 and d.range['end'].character == 29,
        'UTF-16 columns 24..29, got ' .. tostring(d.range.start.character) .. '..' ..
        tostring(d.range['end'].character))
  -- And where the editor puts it, in its own byte columns: the word itself.
  local shown = vim.diagnostic.get(buf)
  check(#shown == 1 and line15:sub(shown[1].col + 1, shown[1].end_col) == 'чулан',
        'the editor marks «чулан»')

  local function at(line, word) -- puts the cursor on `word` of `line` (1-based)
    local text = vim.api.nvim_buf_get_lines(buf, line - 1, line, false)[1]
    local col = text:find(word, 1, true)
    vim.api.nvim_win_set_cursor(0, { line, col - 1 })
  end
  local function request(method, extra)
    local params = vim.lsp.util.make_position_params()
    for k, v in pairs(extra or {}) do
      params[k] = v
    end
    local answers = vim.lsp.buf_request_sync(buf, method, params, 10000) or {}
    for _, a in pairs(answers) do
      return a.result
    end
  end
  local function jumps(line, word, to)
    at(line, word)
    vim.lsp.buf.definition()
    return vim.wait(10000, function() return vim.api.nvim_win_get_cursor(0)[1] == to end, 20)
  end

  -- gd on a room's use and on a label's goto.
  check(jumps(9, 'зал', 2), 'a room: setroom зал on line 9 goes to room зал on line 2')
  check(jumps(12, 'финал', 14), 'a label: goto финал goes to the label line')

  -- References of the room: its definition and the two setroom.
  at(2, 'зал')
  local refs = request('textDocument/references', { context = { includeDeclaration = true } }) or {}
  local lines = {}
  for _, r in ipairs(refs) do
    table.insert(lines, r.range.start.line + 1)
  end
  table.sort(lines)
  check(table.concat(lines, ',') == '2,9,11', 'references of зал: ' .. table.concat(lines, ','))

  -- Hover: the room as the player sees it.
  at(11, 'зал')
  local hover = request('textDocument/hover') or { contents = { value = '' } }
  check(hover.contents.value:find('Большой зал', 1, true) ~= nil, 'hover shows the title')
  check(hover.contents.value:find('Пахнет пылью', 1, true) ~= nil, 'hover shows the text')

  -- Completion: a keyword at a line's start, a room after setroom.
  vim.api.nvim_buf_set_lines(buf, 12, 12, false, { 'setr', 'changeroom к' })
  local function labels(line, col)
    vim.api.nvim_win_set_cursor(0, { line, col })
    local result = request('textDocument/completion') or {}
    local found = {}
    for _, item in ipairs(result.items or result) do
      found[item.label] = true
    end
    return found
  end
  check(labels(13, 4).setroom, 'the keyword setroom is offered')
  local rooms = labels(14, 11)
  check(rooms['кухня'] and rooms['зал'], 'the rooms are offered after changeroom')
  vim.api.nvim_buf_set_lines(buf, 12, 14, false, {})

  -- The outline: rooms with their functions, then the label.
  local symbols = request('textDocument/documentSymbol') or {}
  local names = {}
  for _, s in ipairs(symbols) do
    table.insert(names, s.name)
  end
  check(table.concat(names, ',') == 'зал,кухня,финал', 'the outline: ' .. table.concat(names, ','))
  check(symbols[1] and symbols[1].children and symbols[1].children[1].name == 'на кухню',
        'a room shows its function')

  -- Rename the room everywhere.
  at(2, 'зал')
  vim.lsp.buf.rename('холл')
  check(vim.wait(10000, function()
    return vim.api.nvim_buf_get_lines(buf, 1, 2, false)[1] == 'room холл'
  end, 20), 'the room line renamed')
  local all = table.concat(vim.api.nvim_buf_get_lines(buf, 0, -1, false), '\n')
  check(select(2, all:gsub('холл', '')) == 3 and not all:find('room зал', 1, true),
        'every use renamed, the title kept:\n' .. all)

  -- Mend the finding: define the room; the next findings have none.
  local before = #published
  vim.api.nvim_buf_set_lines(buf, 9, 9, false, { 'room чулан', 'done' })
  check(vim.wait(20000, function()
    local last = published[#published]
    return #published > before and #last.diagnostics == 0
  end, 20), 'the finding is gone after the edit that mends it')
  check(#vim.diagnostic.get(buf) == 0, 'the editor shows no finding')
end)
if not ok then
  table.insert(failures, 'error: ' .. tostring(err))
end
for _, client in pairs(vim.lsp.get_active_clients()) do
  client.stop()
end
vim.wait(5000, function() return #vim.lsp.get_active_clients() == 0 end, 20)
finish()
