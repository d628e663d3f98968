#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MeshGlitchComponent.generated.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UMeshComponent;

UENUM(BlueprintType)
enum class EMeshGlitchState : uint8
{
	Visible = 0,
	Invisible = 1,
};

// Fades one mesh of its actor in or out with the glitch material: while the fade runs every
// material slot shows the glitch, once settled the mesh's own materials are back and it is simply
// shown or hidden. Content drives it through Attach and ChangeState.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMeshGlitchComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMeshGlitchComponent();

	// Takes the mesh (and its materials) in StartState at once.
	UFUNCTION(BlueprintCallable, Category = "Glitch")
	void Attach(EMeshGlitchState StartState, UMeshComponent* Mesh);
	// The fade runs towards State from the next tick.
	UFUNCTION(BlueprintCallable, Category = "Glitch")
	void ChangeState(EMeshGlitchState State) { CurrentState = State; }

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	float GetVisibleAlpha() const { return VisibleAlpha; }
	EMeshGlitchState GetCurrentState() const { return CurrentState; }

	UPROPERTY(EditDefaultsOnly, Category = "Glitch")
	UMaterialInterface* GlitchMaterial = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Glitch")
	float GlitchSpeed = 10.f;
	UPROPERTY(EditDefaultsOnly, Category = "Glitch")
	float MeshHeight = 15.f;
	UPROPERTY(Instanced)
	UMeshComponent* TargetMesh = nullptr;
	UPROPERTY()
	TArray<UMaterialInterface*> OriginalTargetMaterials;
	UPROPERTY()
	UMaterialInstanceDynamic* GlitchMaterialInstance = nullptr;

private:
	void UpdateState(bool bImmediate, float DeltaTime);

	EMeshGlitchState CurrentState = EMeshGlitchState::Visible;
	// 1: fully shown, 0: fully hidden.
	float VisibleAlpha = 0.f;
};
