#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerGlitchProxy.generated.h"

class APlayerCharacter;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UPoseableMeshComponent;

UENUM(BlueprintType)
enum class APlayerGlitchProxyState : uint8
{
	Inactive = 0,
	Active = 1,
	ActiveRemainVisible = 2,
	FadeOut = 3,
};

// A frozen, posed copy of a glitched-out player's mesh, shown with the glitch material where
// the player's mesh stood. It fades in while active, out while inactive, and destroys itself
// once faded when asked to. Each machine runs its own proxies; they are not replicated.
UCLASS(Blueprintable)
class QUILLARK_API APlayerGlitchProxy : public AActor
{
	GENERATED_BODY()

public:
	APlayerGlitchProxy();

	virtual void Tick(float DeltaSeconds) override;

	// An indicator proxy told to fade out farther than a step from its player restarts as a
	// plain glitch at the player's new place instead.
	void SetProxyState(APlayerGlitchProxyState NewState);
	// Takes the player's mesh and the glitch material the first time; poses like the player on request.
	void SetPoseCharacter(APlayerCharacter* PlayerCharacter, bool bApplyPose);
	// Copies the pose character's pose again.
	void ReapplyPose();

	UPROPERTY(EditDefaultsOnly, Category = "Glitch")
	float GlitchDuration = 0.5f;
	UPROPERTY(EditDefaultsOnly, Category = "Glitch")
	UMaterialInterface* GlitchMaterial = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Glitch")
	FLinearColor BaseColor = FLinearColor(0.66f, 3.f, 3.f, 250.f);
	UPROPERTY(EditDefaultsOnly, Category = "Glitch")
	FLinearColor GlitchColor = FLinearColor(0.66f, 3.f, 3.f, 250.f);
	UPROPERTY(EditDefaultsOnly, Category = "Glitch")
	FLinearColor IndicatorColor = FLinearColor(0.66f, 3.f, 3.f, 250.f);
	UPROPERTY(Transient)
	UMaterialInstanceDynamic* MaterialInstance = nullptr;
	UPROPERTY(Transient, Instanced)
	UPoseableMeshComponent* MeshComponent = nullptr;
	UPROPERTY(Transient)
	APlayerCharacter* PoseCharacter = nullptr;

	// Shown as the indicator variant.
	bool bIsIndicator = false;
	bool bDestroyWhenFaded = false;
	APlayerGlitchProxyState ProxyState = APlayerGlitchProxyState::Active;
	// 0 to 1: how far the proxy has faded in, and how far the indicator's fade-out has run.
	float ProxyAlpha = 0.f;
	float FadeOutPhase = 0.f;
	// An indicator restarting as a plain glitch: it fades in, is posed again, then fades out.
	bool bPosePending = false;

protected:
	UFUNCTION(BlueprintNativeEvent, Category = "Glitch")
	void ApplyPose(UPoseableMeshComponent* MeshComp, APlayerCharacter* PlayerCharacter);
	virtual void ApplyPose_Implementation(UPoseableMeshComponent* MeshComp, APlayerCharacter* PlayerCharacter);

private:
	float GetFadeStep(float DeltaSeconds) const;
	void UpdateMaterial();
};
