" :make in a game's folder runs `kadry check` and fills the quickfix list:
" :copen lists the findings, :cnext goes to the next one's file and line.
setlocal makeprg=kadry\ check\ .
setlocal errorformat=%f:%l:\ %t%*[a-z]:\ %m,%f:\ %t%*[a-z]:\ %m,%-G%.%#
