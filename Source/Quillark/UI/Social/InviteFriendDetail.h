#pragma once

#include "CoreMinimal.h"
#include "Game/Social/GamePlatform.h"
#include "InviteFriendDetail.generated.h"

class UObject;

// What the invite screen shows of one friend. Names and status come from the platform and are
// plain text.
USTRUCT(BlueprintType)
struct QUILLARK_API FInviteFriendDetail
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Social")
	FText DisplayName;
	// The friend's avatar texture; null when the platform has none.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Social")
	UObject* ProfileID = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Social")
	FText Status;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Social")
	EGamePlatform GamePlatform = EGamePlatform::None;
	// The multiplayer rank from presence ("MPRank"); 0 when absent or not a number.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Social")
	int32 Rank = 0;
};
