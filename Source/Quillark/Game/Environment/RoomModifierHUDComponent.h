#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "RoomModifierHUDComponent.generated.h"

class ACorvainHUD;
class APlayerController;
class ARoomModifier;

// Hides the whole HUD, or else the combat HUD, while the local player is inside its room
// modifier's room. The HUD counts the requests, so nested rooms show it again only when the last
// is left.
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API URoomModifierHUDComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	URoomModifierHUDComponent();

	virtual void BeginPlay() override;

	UPROPERTY(EditDefaultsOnly, Category = "Room Modifier")
	bool bHideHUD = false;
	UPROPERTY(EditDefaultsOnly, Category = "Room Modifier")
	bool bHideCombatHUD = false;

private:
	UFUNCTION()
	void HandleEnterRoom(ARoomModifier* RoomModifier, APlayerController* PlayerController);
	UFUNCTION()
	void HandleExitRoom(ARoomModifier* RoomModifier, APlayerController* PlayerController);

	static ACorvainHUD* FindHUD(const APlayerController* PlayerController);
};
