"""One module per game, named like its code folder in game/games/: eggs (Game1), garden (Game2),
memory (Game3), sorting (Game4), juice (Game5), picture (Game6), orchard (Game7), counting (Game8),
patterns (Game9), sizes (Game10). Each writes its own pictures and controllers, and the scenes of
those games whose scene is generated (picture, orchard, sizes)."""
