/*
 * Fades a mesh by moving one alpha between 0 and 1 and deriving its visibility and materials from
 * it each tick. Attach saves the mesh's materials and settles at once. After that, TickComponent
 * passes the current state to UpdateState, which swaps the glitch material in while the fade runs
 * and the saved ones back at either end.
 */
#include "Game/Components/MeshGlitchComponent.h"

#include "Components/MeshComponent.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// A fade this near its end settles there.
	constexpr float GlitchSnapDistance = 0.02f;
}

UMeshGlitchComponent::UMeshGlitchComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UMeshGlitchComponent::Attach(EMeshGlitchState StartState, UMeshComponent* Mesh)
{
	CurrentState = StartState;
	TargetMesh = Mesh;
	OriginalTargetMaterials.Reset();
	if (IsValid(Mesh))
	{
		// Empty slots are saved as null too, so an index here stays the mesh's slot number when
		// UpdateState restores the materials.
		for (int32 Slot = 0; Slot < Mesh->GetNumMaterials(); ++Slot)
		{
			OriginalTargetMaterials.Add(Mesh->GetMaterial(Slot));
		}
	}
	UpdateState(true, 0.f);
}

void UMeshGlitchComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UpdateState(false, DeltaTime);
}

void UMeshGlitchComponent::UpdateState(bool bImmediate, float DeltaTime)
{
	const float Target = CurrentState == EMeshGlitchState::Visible ? 1.f : 0.f;
	if (bImmediate)
	{
		VisibleAlpha = Target;
	}
	else
	{
		VisibleAlpha = FMath::FInterpTo(VisibleAlpha, Target, DeltaTime, GlitchSpeed);
		// The interpolation covers a share of the remaining distance, so its steps keep shrinking:
		// at speed 10 and 0.016 s a fade from 1 to 0 goes 1, 0.84, about 0.71. Without the snap
		// the glitch material would linger near the end.
		if (FMath::Abs(VisibleAlpha - Target) < GlitchSnapDistance)
		{
			VisibleAlpha = Target;
		}
	}
	if (!IsValid(GlitchMaterialInstance))
	{
		GlitchMaterialInstance = UMaterialInstanceDynamic::Create(GlitchMaterial, this);
	}
	if (GlitchMaterialInstance != nullptr)
	{
		GlitchMaterialInstance->SetScalarParameterValue(TEXT("GlitchAlpha"), 1.f - VisibleAlpha);
		GlitchMaterialInstance->SetScalarParameterValue(TEXT("GlitchMeshHeight"), MeshHeight);
		GlitchMaterialInstance->SetScalarParameterValue(TEXT("Opacity_FadeDistance"), 50.f);
		GlitchMaterialInstance->SetScalarParameterValue(TEXT("Opacity"), 0.5f);
	}
	const bool bFading = VisibleAlpha > 0.f && VisibleAlpha < 1.f;
	if (!IsValid(TargetMesh))
	{
		return;
	}
	// A fade to Invisible keeps the mesh shown until the alpha is exactly 0, otherwise the glitch
	// could not be seen.
	TargetMesh->SetVisibility(VisibleAlpha > 0.f, false);
	for (int32 Slot = 0; Slot < TargetMesh->GetNumMaterials(); ++Slot)
	{
		UMaterialInterface* Own = OriginalTargetMaterials.IsValidIndex(Slot) ? OriginalTargetMaterials[Slot] : nullptr;
		TargetMesh->SetMaterial(Slot, bFading ? GlitchMaterialInstance : Own);
	}
}
