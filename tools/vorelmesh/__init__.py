"""vorel-mesh: models from meshers (see __main__)."""
