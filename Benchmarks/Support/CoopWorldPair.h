#pragma once

// A listen server's world and a client's, each with its own game instance, joined in process:
// the co-op frame benchmarks make and take down their pair the same way. Header only.
#include "CoreMinimal.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Private/Net/InProcessNetLink.h"

namespace CoopWorldPair
{
	// A game world made current in the instance's world context.
	inline UWorld* MakeWorld(const TCHAR* Name, UGameInstance* Instance)
	{
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, FName(Name));
		World->SetGameInstance(Instance);
		if (FWorldContext* Context = Instance->GetWorldContext())
		{
			Context->SetCurrentWorld(World);
		}
		return World;
	}

	// The instances shut down before their worlds go, the link after the worlds (their drivers
	// hold its ends) and the instances' roots last.
	inline void TearDown(UGameInstance* ServerInstance, UGameInstance* ClientInstance, UWorld* ServerWorld, UWorld* ClientWorld, TSharedPtr<FInProcessNetLink>& Link)
	{
		for (UGameInstance* Instance : {ClientInstance, ServerInstance})
		{
			Instance->Shutdown();
		}
		for (UWorld* World : {ClientWorld, ServerWorld})
		{
			World->DestroyWorld(false);
			GEngine->DestroyWorldContext(World);
		}
		Link.Reset();
		for (UGameInstance* Instance : {ClientInstance, ServerInstance})
		{
			Instance->RemoveFromRoot();
		}
	}
}
