#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "CinematicSkipControllerComponent.generated.h"

class UCinematicManagerComponent;
struct FCinematicSkipRequest;

/**
 * Hold-to-skip for the player controller that owns it: every 1/30 s it follows the "Skip" keys
 * while the controller's cinematic is skippable and asks the manager for the skip once they have
 * been held long enough. The HUD reads the progress and the prompt's opacity.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicSkipControllerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UCinematicSkipControllerComponent();
	virtual ~UCinematicSkipControllerComponent() override;

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintPure, Category = "Cinematic")
	float GetSkipOpacity() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	float GetSkipPercentage() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsSkipActive() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsSkipEnabled() const;
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	bool IsSkipTriggered() const;

	const FCinematicSkipRequest* GetSkipRequest() const { return SkipRequest.Get(); }

	// Seconds of holding that make a full skip bar.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Cinematic")
	float SkipDuration = 1.f;

	UPROPERTY(Transient)
	UCinematicManagerComponent* CinematicManagerComponent = nullptr;

private:
	TUniquePtr<FCinematicSkipRequest> SkipRequest;
};
