#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Player.generated.h"

class APlayerController;

// A player of the game: a local player or, later, a network connection.
UCLASS(Transient)
class ENGINE_API UPlayer : public UObject
{
	GENERATED_BODY()

public:
	UPlayer();

	UPROPERTY(Transient)
	APlayerController* PlayerController = nullptr;

	int32 CurrentNetSpeed = 0;

	APlayerController* GetPlayerController(const UWorld* InWorld) const;
	virtual void SwitchController(APlayerController* PC);
};
