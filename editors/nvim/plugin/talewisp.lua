-- Talewisp game scripts (.teg) in Neovim 0.7 and later: the file type, the code page the game
-- reads (Windows-1251, CR LF), and the language server `talewisp-term --lsp` for every such
-- buffer: the checker's findings as you type, go to definition (gd), references, hovers (K),
-- completion (Ctrl-X Ctrl-O), the outline, renaming and quick fixes.
--
-- Put this file in ~/.config/nvim/plugin/ (or `:luafile` it). Another server command:
--   vim.g.talewisp_lsp_cmd = { '/path/to/talewisp-term', '--lsp' }
if vim.g.loaded_talewisp then
  return
end
vim.g.loaded_talewisp = true

local group = vim.api.nvim_create_augroup('talewisp', { clear = true })

-- The game reads every byte as Windows-1251: so does the editor, for these files only.
local kept_encodings
vim.api.nvim_create_autocmd({ 'BufReadPre', 'FileReadPre' }, {
  group = group,
  pattern = '*.teg',
  callback = function()
    kept_encodings = vim.o.fileencodings
    vim.o.fileencodings = 'cp1251'
  end,
})
vim.api.nvim_create_autocmd({ 'BufReadPost', 'FileReadPost' }, {
  group = group,
  pattern = '*.teg',
  callback = function()
    if kept_encodings then
      vim.o.fileencodings = kept_encodings
      kept_encodings = nil
    end
    vim.bo.filetype = 'teg'
  end,
})
-- A new script is written as the game reads it.
vim.api.nvim_create_autocmd('BufNewFile', {
  group = group,
  pattern = '*.teg',
  callback = function()
    vim.bo.fileencoding = 'cp1251'
    vim.bo.fileformat = 'dos'
    vim.bo.filetype = 'teg'
  end,
})

-- One server for all the scripts of an editor.
local client_id
local function attach(buffer)
  local running = client_id and vim.lsp.get_client_by_id(client_id)
  if not running or running.is_stopped() then
    client_id = vim.lsp.start_client({
      name = 'talewisp',
      cmd = vim.g.talewisp_lsp_cmd or { 'talewisp-term', '--lsp' },
      root_dir = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(buffer), ':p:h'),
    })
  end
  if client_id then
    vim.lsp.buf_attach_client(buffer, client_id)
  end
end

vim.api.nvim_create_autocmd('FileType', {
  group = group,
  pattern = 'teg',
  callback = function(args)
    vim.bo[args.buf].commentstring = 'rem %s'
    vim.bo[args.buf].omnifunc = 'v:lua.vim.lsp.omnifunc'
    attach(args.buf)
  end,
})
