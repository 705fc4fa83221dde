// ZQ_Manual: the library of the manual instrument, whose readings the surveyor types in.
// The program never loads it (with this library configured the instrument start-up sets
// manual mode and opens nothing); the instrument choice screen only stores a model whose
// library is in the program folder, so this one must be there. It exports no entry: were
// it ever loaded, every instrument operation would find its entry missing and answer 0.
