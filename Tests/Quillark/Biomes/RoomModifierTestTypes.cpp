/*
 * Binds a listener to a room modifier's enter and exit delegates and appends one line to Log per
 * broadcast, so a test can compare the exact sequence of entries and exits.
 */
#include "RoomModifierTestTypes.h"

#include "Game/Environment/RoomModifier.h"

void URoomModifierTestListener::Watch(ARoomModifier* Modifier)
{
	Modifier->OnEnterRoom.AddUniqueDynamic(this, &URoomModifierTestListener::HandleEnter);
	Modifier->OnExitRoom.AddUniqueDynamic(this, &URoomModifierTestListener::HandleExit);
}

void URoomModifierTestListener::HandleEnter(ARoomModifier* RoomModifier, APlayerController* PlayerController)
{
	Log.Add(TEXT("Enter ") + RoomModifier->GetName());
}

void URoomModifierTestListener::HandleExit(ARoomModifier* RoomModifier, APlayerController* PlayerController)
{
	Log.Add(TEXT("Exit ") + RoomModifier->GetName());
}
