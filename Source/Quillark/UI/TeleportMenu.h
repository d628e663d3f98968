#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "TeleportMenu.generated.h"

class ATeleport;

// The screen in which a player picks the pad to teleport to. Content makes it: it lists the
// enabled pads, calls ATeleport::TeleportPlayer on ActivatedTeleport with the chosen one and,
// when closed without a choice, ATeleport::CancelTeleportPlayer.
UCLASS(Blueprintable)
class QUILLARK_API UTeleportMenu : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	// The pad the menu was opened from; set before the menu is shown.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Teleport")
	ATeleport* ActivatedTeleport = nullptr;
};
