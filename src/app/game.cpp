// Assembles the layers into the game.
