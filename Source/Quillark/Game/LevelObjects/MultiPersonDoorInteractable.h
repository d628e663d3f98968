#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "MultiPersonDoorInteractable.generated.h"

class APlayerCharacter;

// One device of a two-person mechanism, used by one player; content drives it.
UCLASS(Blueprintable)
class QUILLARK_API AMultiPersonDoorInteractable : public AActor
{
	GENERATED_BODY()

public:
	AMultiPersonDoorInteractable() { bReplicates = true; }
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// The player takes the scanning pose at the device, or leaves it.
	UFUNCTION(BlueprintCallable, Category = "Door")
	void SetCharacterPose(APlayerCharacter* theChar, bool atDevice);

	// Content's switch.
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool Disabled = false;
};
