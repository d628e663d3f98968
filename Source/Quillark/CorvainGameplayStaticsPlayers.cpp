#include "CorvainGameplayStatics.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

namespace
{
// The PlayerIndex-th non-null controller of the world's list whose locality is bLocal.
APlayerController* FindPlayerControllerByLocality(const UObject* WorldContextObject, int32 PlayerIndex, bool bLocal)
{
	const UWorld* World = GEngine && WorldContextObject ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
	if (!World)
	{
		return nullptr;
	}
	int32 Index = 0;
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* Controller = It->Get();
		if (Controller && (Cast<ULocalPlayer>(Controller->Player) != nullptr) == bLocal && Index++ == PlayerIndex)
		{
			return Controller;
		}
	}
	return nullptr;
}
}

APlayerController* UCorvainGameplayStatics::GetLocalPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	return FindPlayerControllerByLocality(WorldContextObject, PlayerIndex, true);
}

APlayerController* UCorvainGameplayStatics::GetRemotePlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	return FindPlayerControllerByLocality(WorldContextObject, PlayerIndex, false);
}
