#pragma once

#include "CoreMinimal.h"
#include "Components/SphereComponent.h"
#include "RemoteSuckerComponent.generated.h"

class USuckerComponent;

// A second sphere of one player's pull, placed elsewhere: pickups within it fly to that player.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URemoteSuckerComponent : public USphereComponent
{
	GENERATED_BODY()

public:
	URemoteSuckerComponent();

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UFUNCTION(BlueprintCallable, Category = "Suck")
	void SetPlayerSuckerComponent(USuckerComponent* SuckerComponent);

	UPROPERTY(Transient)
	USuckerComponent* PlayerSuckerComponent = nullptr;
};
