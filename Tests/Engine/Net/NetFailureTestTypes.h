#pragma once

#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "GameFramework/GameModeBase.h"
#include "NetFailureTestTypes.generated.h"

// A game instance that records the network errors it hears and holds pending travel on demand.
UCLASS()
class UNetFailureTestGameInstance : public UGameInstance
{
	GENERATED_BODY()

public:
	struct FHeardError
	{
		ENetworkFailure::Type Type;
		bool bIsServer;
	};
	TArray<FHeardError> Heard;
	bool bHoldTravel = false;
	int32 HoldQuestions = 0;

	virtual void HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer) override { Heard.Add({FailureType, bIsServer}); }
	virtual bool DelayPendingNetGameTravel() override
	{
		++HoldQuestions;
		return bHoldTravel;
	}
};

// A game mode that counts the disconnects its world's online session hands it.
UCLASS()
class ANetFailureTestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	int32 Disconnects = 0;

	virtual void HandleDisconnect(UWorld* InWorld, UNetDriver* NetDriver) override
	{
		++Disconnects;
		Super::HandleDisconnect(InWorld, NetDriver);
	}
};
