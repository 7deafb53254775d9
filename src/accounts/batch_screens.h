#pragma once
// Registers the shared charges and batch printing screens.
void RegisterBatchScreens();
