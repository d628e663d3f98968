#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "HUD.generated.h"

class APlayerController;

// The heads-up display of one player controller; nothing is drawn by this engine.
UCLASS(Config = Game, Transient, NotPlaceable)
class ENGINE_API AHUD : public AActor
{
	GENERATED_BODY()

public:
	AHUD();
	// The owner is the player: known before play begins, however late the HUD is spawned.
	virtual void PostInitializeComponents() override;

	UPROPERTY()
	APlayerController* PlayerOwner = nullptr;

	APlayerController* GetOwningPlayerController() const { return PlayerOwner; }

	// Whether the HUD is shown; a cinematic may hide it.
	UPROPERTY(BlueprintReadWrite, Category = "HUD")
	bool bShowHUD = true;
};
