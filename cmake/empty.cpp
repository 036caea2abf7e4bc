// Stands in while a layer has no sources yet.
