#include "CorvainGameplayStatics.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

APlayerController* UCorvainGameplayStatics::GetLocalPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const UWorld* World = GEngine && WorldContextObject ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
	if (!World)
	{
		return nullptr;
	}
	int32 LocalIndex = 0;
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* Controller = It->Get();
		if (Controller && Cast<ULocalPlayer>(Controller->Player) && LocalIndex++ == PlayerIndex)
		{
			return Controller;
		}
	}
	return nullptr;
}
