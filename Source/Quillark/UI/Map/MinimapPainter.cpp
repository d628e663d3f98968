#include "MinimapPainter.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "UI/Map/MinimapIcon.h"

AMinimapPainter* AMinimapPainter::GetMinimapPainter(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState ? GameState->GetMinimapPainter() : nullptr;
}

int32 AMinimapPainter::ModifyTypeRequest(int32 (&Requests)[TypeRequestSlots], EMinimapObjectType Type, bool bAdd)
{
	const int32 Slot = static_cast<int32>(Type);
	if (Slot >= TypeRequestSlots)
	{
		return Slot;
	}
	int32& Count = Requests[Slot];
	if (bAdd && Count < MAX_int32)
	{
		++Count;
	}
	else if (!bAdd && Count > 0)
	{
		--Count;
	}
	return Count;
}

int32 AMinimapPainter::RequestsOf(const int32 (&Requests)[TypeRequestSlots], EMinimapObjectType Type)
{
	const int32 Slot = static_cast<int32>(Type);
	return Slot < TypeRequestSlots ? Requests[Slot] : 0;
}

void AMinimapPainter::GetIcons(TArray<AMinimapIcon*>& OutIcons) const
{
	OutIcons.Reset();
	if (const UWorld* World = GetWorld())
	{
		for (TActorIterator<AMinimapIcon> It(World); It; ++It)
		{
			if (IsValid(*It))
			{
				OutIcons.Add(*It);
			}
		}
	}
}
