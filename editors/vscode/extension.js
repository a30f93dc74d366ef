// Starts talewisp-term --lsp for the .teg scripts of the window and stops it with the window.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const command = vscode.workspace.getConfiguration('talewisp').get('server') || 'talewisp-term';
  client = new LanguageClient(
    'talewisp',
    'Talewisp',
    { command, args: ['--lsp'] },
    { documentSelector: [{ scheme: 'file', language: 'teg' }, { scheme: 'untitled', language: 'teg' }] }
  );
  context.subscriptions.push({ dispose: () => client && client.stop() });
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
