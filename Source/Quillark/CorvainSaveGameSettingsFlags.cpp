// The save game's flags kept with the settings: the first-time screens, consents and set-ups (the
// "Done" latches, which only go from false to true), the checkpoint, the online start and the count
// collected.
#include "CorvainSaveGame.h"

// The first call sets the flag and marks the save as dirty at high priority; later calls find it
// set and do nothing. With no parameter, it cannot be used to clear the flag.
void UCorvainSaveGame::SetVibrelloDone()
{
	LatchSetting(bVibrelloDone);
}

// Takes a value, unlike the latches, so a caller can also set the flag back and have the first
// visit count again.
void UCorvainSaveGame::SetFirstChallengeScreenUIEnter(bool NewValue)
{
	StoreSetting(bFirstChallengeScreenUIEnter, NewValue);
}

void UCorvainSaveGame::SetFirstRayTracingScreenOptimisationNudge(bool NewValue)
{
	StoreSetting(bFirstRayTracingScreenOptimisationNudge, NewValue);
}

void UCorvainSaveGame::SetFirstShipUIEnter(bool NewValue)
{
	StoreSetting(bFirstShipUIEnter, NewValue);
}

void UCorvainSaveGame::SetFirstSuitUIEnter(bool NewValue)
{
	StoreSetting(bFirstSuitUIEnter, NewValue);
}

// Choosing a category does not latch bGameDataDone; that takes a separate call to SetGameDataDone.
void UCorvainSaveGame::SetGameDataCategory(EGameDataCategory NewValue)
{
	StoreSetting(GameDataCategory, NewValue);
}

void UCorvainSaveGame::SetGameDataDone()
{
	LatchSetting(bGameDataDone);
}

void UCorvainSaveGame::SetGameResumeHelpDone()
{
	LatchSetting(bGameResumeHelpDone);
}

void UCorvainSaveGame::SetGraphicSettingsDone()
{
	LatchSetting(bGraphicSettingsDone);
}

void UCorvainSaveGame::SetInitialDisplayGammaDone()
{
	LatchSetting(bInitialDisplayGammaDone);
}

void UCorvainSaveGame::SetInitialGameToPlayerConsentDone()
{
	LatchSetting(bInitialGameToPlayerConsentDone);
}

void UCorvainSaveGame::SetInitialSettingsDone()
{
	LatchSetting(bInitialSettingsDone);
}

// Not a latch: the checkpoint can be switched on and off repeatedly.
void UCorvainSaveGame::SetIsCheckpointActive(bool bNewValue)
{
	StoreSetting(IsCheckpointActive, bNewValue);
}

// Expects the new total, not an amount to add. To go from 7 to 8 the caller passes 8.
void UCorvainSaveGame::SetPoppiesCollected(int32 NewValue)
{
	StoreSetting(PoppiesCollected, NewValue);
}

void UCorvainSaveGame::SetPrecompilationDone()
{
	LatchSetting(bPrecompilationDone);
}

void UCorvainSaveGame::SetKlnDone()
{
	LatchSetting(bKlnDone);
}

void UCorvainSaveGame::SetStartOnline(bool NewValue)
{
	StoreSetting(bStartOnline, NewValue);
}

// Safe to repeat whenever the agreement step is passed, since LatchSetting marks the save as dirty
// on the first change alone.
void UCorvainSaveGame::SetTestAgreementDone()
{
	LatchSetting(bTestAgreementDone);
}
