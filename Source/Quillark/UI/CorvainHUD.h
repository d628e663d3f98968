#pragma once

#include "CoreMinimal.h"
#include "GameFramework/HUD.h"
#include "CorvainHUD.generated.h"

class UGameHUDWidget;

// A player's HUD, holding its main widget.
UCLASS(Blueprintable)
class QUILLARK_API ACorvainHUD : public AHUD
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	UGameHUDWidget* HUDWidget = nullptr;
};
