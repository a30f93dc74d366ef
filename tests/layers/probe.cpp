// Stands for a source of the world layer, which has none of its own.
