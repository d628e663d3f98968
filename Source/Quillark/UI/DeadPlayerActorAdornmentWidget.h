#pragma once

#include "CoreMinimal.h"
#include "UI/ActorAdornmentWidget.h"
#include "DeadPlayerActorAdornmentWidget.generated.h"

// The partner's pointer to a downed player: shown while that player can be revived.
UCLASS(Blueprintable)
class QUILLARK_API UDeadPlayerActorAdornmentWidget : public UActorAdornmentWidget
{
	GENERATED_BODY()

public:
	// Whether the downed player can be revived now (its interactor is offered).
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	bool bIsVisibleDeadPlayer = false;
};
