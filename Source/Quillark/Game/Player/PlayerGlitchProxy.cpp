/*
 * Fades a posed copy of the player's mesh in and out and feeds the result to one shared dynamic
 * material. SetPoseCharacter supplies mesh, material and pose; SetProxyState picks the direction;
 * Tick then advances ProxyAlpha and FadeOutPhase, decides on destruction and pushes the values to
 * the material. An indicator asked to fade out too far from its player takes a detour through
 * bPosePending, which Tick resolves.
 */
#include "Game/Player/PlayerGlitchProxy.h"

#include "Components/PoseableMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// An indicator proxy whose player is farther than this from it restarts instead of fading out.
	constexpr float IndicatorFadeOutReach = 25.f;
	// The pose mesh's outline: the local player's stencil value, written to the second bit only.
	constexpr int32 ProxyStencilValue = 2;
}

APlayerGlitchProxy::APlayerGlitchProxy()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	MeshComponent = CreateDefaultSubobject<UPoseableMeshComponent>(TEXT("PoseMeshComponent"));
	MeshComponent->SetRenderCustomDepth(true);
	MeshComponent->SetCustomDepthStencilValue(ProxyStencilValue);
	MeshComponent->SetCustomDepthStencilWriteMask(ERendererStencilMask::ERSM_2);
	RootComponent = MeshComponent;
}

void APlayerGlitchProxy::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const float Step = GetFadeStep(DeltaSeconds);
	// FadeOut raises the alpha too; the fading out itself is carried by FadeOutPhase.
	ProxyAlpha += ProxyState == APlayerGlitchProxyState::Inactive ? -Step : Step;
	// Has to come before the clamp, because a clamped alpha never exceeds 1. With steps of 0.25
	// from 0, the fourth tick lands on exactly 1 and the fifth, at 1.25, takes the new pose and
	// starts the fade out.
	if (bPosePending && ProxyState == APlayerGlitchProxyState::Active && ProxyAlpha > 1.f)
	{
		bPosePending = false;
		ReapplyPose();
		ProxyState = APlayerGlitchProxyState::Inactive;
	}
	ProxyAlpha = FMath::Clamp(ProxyAlpha, 0.f, 1.f);
	const bool bFadingOut = ProxyState == APlayerGlitchProxyState::FadeOut;
	if (bFadingOut)
	{
		FadeOutPhase = FMath::Clamp(FadeOutPhase + Step, 0.f, 1.f);
	}
	// A FadeOut proxy ends by its phase, since its alpha stays up; other states end at alpha 0.
	// bPosePending spares a restarted proxy, whose alpha begins again at 0.
	if (bDestroyWhenFaded && (bFadingOut ? FadeOutPhase >= 1.f : !bPosePending && ProxyAlpha <= 0.f))
	{
		Destroy();
		return;
	}
	MeshComponent->SetVisibility(ProxyAlpha > 0.f, false);
	UpdateMaterial();
}

void APlayerGlitchProxy::SetProxyState(APlayerGlitchProxyState NewState)
{
	if (NewState == ProxyState)
	{
		return;
	}
	if (bIsIndicator && NewState == APlayerGlitchProxyState::FadeOut && IsValid(PoseCharacter) && PoseCharacter->GetMesh() != nullptr)
	{
		const FVector ProxyLocation = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
		if (FVector::Dist(PoseCharacter->GetMesh()->GetComponentLocation(), ProxyLocation) > IndicatorFadeOutReach)
		{
			ProxyAlpha = 0.f;
			bPosePending = true;
			// Clearing the flag also lets a later FadeOut request pass without another restart.
			bIsIndicator = false;
			NewState = APlayerGlitchProxyState::Active;
		}
	}
	ProxyState = NewState;
}

void APlayerGlitchProxy::SetPoseCharacter(APlayerCharacter* PlayerCharacter, bool bApplyPose)
{
	// Only the first call takes a mesh; later calls change the character and, on request, the
	// pose.
	if (MaterialInstance == nullptr)
	{
		const USkeletalMeshComponent* PlayerMesh = IsValid(PlayerCharacter) ? PlayerCharacter->GetMesh() : nullptr;
		MeshComponent->SetSkinnedAssetAndUpdate(PlayerMesh != nullptr ? PlayerMesh->GetSkeletalMeshAsset() : nullptr, true);
		MaterialInstance = UMaterialInstanceDynamic::Create(GlitchMaterial, this);
		// The slot count comes from the mesh set above, so this order matters. Sharing one
		// instance lets UpdateMaterial reach every slot with one write.
		for (int32 Slot = 0; Slot < MeshComponent->GetNumMaterials(); ++Slot)
		{
			MeshComponent->SetMaterial(Slot, MaterialInstance);
		}
	}
	PoseCharacter = PlayerCharacter;
	if (bApplyPose && IsValid(PlayerCharacter))
	{
		ApplyPose(MeshComponent, PlayerCharacter);
	}
}

void APlayerGlitchProxy::ReapplyPose()
{
	if (IsValid(PoseCharacter))
	{
		ApplyPose(MeshComponent, PoseCharacter);
	}
}

void APlayerGlitchProxy::ApplyPose_Implementation(UPoseableMeshComponent* MeshComp, APlayerCharacter* PlayerCharacter)
{
	if (MeshComp != nullptr && IsValid(PlayerCharacter))
	{
		MeshComp->CopyPoseFromSkeletalComponent(PlayerCharacter->GetMesh());
	}
}

// The share of a full fade covered this frame: 0.125 s of a 0.5 s duration gives 0.25.
float APlayerGlitchProxy::GetFadeStep(float DeltaSeconds) const
{
	// A proxy without a duration fades at once.
	return GlitchDuration > 0.f ? DeltaSeconds / GlitchDuration : 1.f;
}

void APlayerGlitchProxy::UpdateMaterial()
{
	if (MaterialInstance == nullptr)
	{
		return;
	}
	const FLinearColor Transparent = FLinearColor::Transparent;
	MaterialInstance->SetScalarParameterValue(TEXT("GlitchAlpha"), ProxyAlpha);
	MaterialInstance->SetScalarParameterValue(TEXT("GlitchIsIndicator"), bIsIndicator ? 1.f : 0.f);
	MaterialInstance->SetVectorParameterValue(TEXT("GlitchBaseCol"), bIsIndicator ? BaseColor : Transparent);
	MaterialInstance->SetVectorParameterValue(TEXT("GlitchCol"), bIsIndicator ? Transparent : GlitchColor);
	MaterialInstance->SetVectorParameterValue(TEXT("GlitchIndicatorCol"), bIsIndicator ? IndicatorColor : Transparent);
	MaterialInstance->SetScalarParameterValue(TEXT("GlitchFadeOutPhase"), FadeOutPhase);
}
