// The Game's data loading library; its parts live in the files beside this one.
