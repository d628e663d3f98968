#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "MultiPersonDoorController.generated.h"

// The mechanism of a door that needs both co-op players; content drives it and sets Opened,
// which lifts the door's two-person block.
UCLASS(Blueprintable)
class QUILLARK_API AMultiPersonDoorController : public AActor
{
	GENERATED_BODY()

public:
	AMultiPersonDoorController() { bReplicates = true; }
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(Replicated, EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool Opened = false;
};
