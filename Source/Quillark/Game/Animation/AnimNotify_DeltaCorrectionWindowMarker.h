#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "AnimNotify_DeltaCorrectionWindowMarker.generated.h"

// One time of a delta-correction window of a montage action; read by the action's cache only.
UCLASS()
class QUILLARK_API UAnimNotify_DeltaCorrectionWindowMarker : public UAnimNotify
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	EDeltaCorrectionWindowMarkerType MarkerType = EDeltaCorrectionWindowMarkerType::WindowStart;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	uint8 WindowID = 0;
};
