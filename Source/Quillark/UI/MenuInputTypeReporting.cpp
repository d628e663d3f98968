/*
 * Both reports end in the save game's SetInputType; a mouse move gets there only past a small dead
 * zone and with tracking already armed.
 */
#include "UI/MenuInputTypeReporting.h"

#include "CorvainSaveGame.h"
#include "Input/Events.h"
#include "InputCoreTypes.h"

void FMenuInputTypeReporting::ReportKey(UObject* WorldContextObject, const FKey& Key)
{
	if (UCorvainSaveGame* Save = UCorvainSaveGame::Get(WorldContextObject); IsValid(Save))
	{
		Save->SetInputType(WorldContextObject, Key);
	}
}

bool FMenuInputTypeReporting::ReportMouseMove(UObject* WorldContextObject, const FPointerEvent& MouseEvent)
{
	const FVector2D Delta = MouseEvent.GetCursorDelta();
	UCorvainSaveGame* Save = UCorvainSaveGame::Get(WorldContextObject);
	if ((FMath::Abs(Delta.X) <= 0.0001 && FMath::Abs(Delta.Y) <= 0.0001) || !IsValid(Save))
	{
		return false;
	}
	if (!Save->bIsMouseMovementHandlerEnabled)
	{
		// Arming uses up this move: with the flag off, two moves of 3 units return false, then
		// true.
		Save->bIsMouseMovementHandlerEnabled = true;
		return false;
	}
	Save->SetInputType(WorldContextObject, MouseEvent.GetEffectingButton());
	return true;
}
