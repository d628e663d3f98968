/*
 * Drops a dead competitor's body as a ragdoll, then swaps it for a still copy once it has come to
 * rest. BeginPlay starts the physics and collects the parts whose speeds Tick watches, and Settle
 * makes the swap once. Separately, the interactable asks HandleGetInteractArgs for the prompt,
 * which is built from the score row. While that row's player name is unknown, Tick keeps
 * refreshing the label.
 */
#include "Game/Social/SocialChallengeFallenCorpse.h"

#include "Components/PoseableMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Internationalization/Text.h"
#include "UI/HUDLabel.h"

#define LOCTEXT_NAMESPACE "SocialFallenCorpse"

namespace
{
	const FName CorpseSpineSocket(TEXT("SpineSocket3"));

	FText CorpseNumberText(int64 Value)
	{
		FNumberFormattingOptions Options;
		// Without this a year such as 2024 could be shown as "2,024".
		Options.SetUseGrouping(false);
		return FText::AsNumber(Value, &Options);
	}
}

ASocialChallengeFallenCorpse::ASocialChallengeFallenCorpse()
{
	PrimaryActorTick.bCanEverTick = true;
	// Ticking after physics lets AnyPartMoving read the speeds this frame's simulation produced.
	PrimaryActorTick.TickGroup = TG_PostPhysics;

	MeshComponent = CreateDefaultSubobject<USkeletalMeshComponent>(USceneComponent::GetDefaultSceneRootVariableName());
	SetRootComponent(MeshComponent);
	AtRestMeshComponent = CreateDefaultSubobject<UPoseableMeshComponent>(TEXT("AtRestMesh"));
	AtRestMeshComponent->SetupAttachment(MeshComponent);
	Interactable = CreateDefaultSubobject<UInteractableComponent>(TEXT("InteractTrigger"));
	// Attached to the spine socket, so the trigger follows the body as it falls.
	Interactable->SetupAttachment(MeshComponent, CorpseSpineSocket);
	InteractCollision = CreateDefaultSubobject<USphereComponent>(TEXT("InteractCollision"));
	InteractCollision->SetupAttachment(Interactable);
	InteractCollision->InitSphereRadius(300.f);
	InteractCollision->SetCollisionProfileName(TEXT("OverlapOnlyPawn"), false);
	InteractCollision->SetGenerateOverlapEvents(true);
	InteractCollision->SetCanEverAffectNavigation(false);
	InteractCollision->SetVisibility(true);
	HUDLabel = CreateDefaultSubobject<UHUDLabel>(TEXT("HUDLabel"));
	HUDLabel->SetupAttachment(MeshComponent, CorpseSpineSocket);
	HUDDetails = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"));

	TextTitle = LOCTEXT("PromptTitle", "{Name}'s Corpse");
	TextDescription = LOCTEXT("PromptDescription", "The body of an another competitor.\n\nDied on {DayOfDeath}-{MonthOfDeath}-{YearOfDeath}\nAcquired a score of {Score}");
}

void ASocialChallengeFallenCorpse::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &ASocialChallengeFallenCorpse::HandleGetInteractArgs);
}

void ASocialChallengeFallenCorpse::BeginPlay()
{
	Super::BeginPlay();
	PrimitiveComponents.Reset();
	GetComponents<UPrimitiveComponent>(PrimitiveComponents);
	if (RagdollPhysicsAsset != nullptr)
	{
		MeshComponent->PhysicsAssetOverride = RagdollPhysicsAsset;
	}
	MeshComponent->SetCollisionProfileName(TEXT("Ragdoll"));
	MeshComponent->SetSimulatePhysics(true);
	// Must follow the profile, which brings its own collision setting. The body still hits the
	// world but takes no part in overlaps or traces; the sphere serves interaction.
	MeshComponent->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
	MeshComponent->SetVisibility(true, true);
	// Hidden second, because the resting mesh is a child of the ragdoll mesh and the line above
	// shows all children.
	AtRestMeshComponent->SetVisibility(false, true);
}

bool ASocialChallengeFallenCorpse::AnyPartMoving() const
{
	return PrimitiveComponents.ContainsByPredicate([](const UPrimitiveComponent* Part)
	{
		// Squared speeds are compared to spare a root: 12 units/s gives 144 against 100 and is
		// moving, while exactly 10 still counts as slow.
		return Part != nullptr && Part->GetPhysicsLinearVelocity().SizeSquared() > SettleSpeed * SettleSpeed;
	});
}

void ASocialChallengeFallenCorpse::Settle()
{
	// The pose is copied while the ragdoll still holds it, before its physics is turned off.
	AtRestMeshComponent->CopyPoseFromSkeletalComponent(MeshComponent);
	AtRestMeshComponent->RefreshBoneTransforms();
	MeshComponent->SetVisibility(false, true);
	// Has to come after the ragdoll is hidden, since that also hides this child mesh.
	AtRestMeshComponent->SetVisibility(true, true);
	MeshComponent->SetSimulatePhysics(false);
	bSettled = true;
}

void ASocialChallengeFallenCorpse::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (!bSettled)
	{
		RestTimer += DeltaSeconds;
		// One moving part restarts the count, so the time must be unbroken. With frames of 0.5 s
		// the timer reads 0.5, 1.0, then 1.5; the body settles on the third, as exactly 1.0 is not
		// enough.
		if (AnyPartMoving())
		{
			RestTimer = 0.f;
		}
		if (RestTimer > SettleTime)
		{
			Settle();
		}
	}
	// Nothing is refreshed before the prompt is first asked for, and the refreshing stops once
	// HandleGetInteractArgs has seen a non-empty name.
	if (bInteractRequested && !bNameResolved)
	{
		HUDLabel->UpdateWidget();
	}
}

void ASocialChallengeFallenCorpse::HandleGetInteractArgs(AController* InteractingController)
{
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	// Without a social manager the prompt shows 1-1-1970 and an empty name.
	const FDateTime Death = Social != nullptr ? Social->ConvertTimestampToDateTime(Score.AdditionaData.TimeOfCompletion) : FDateTime(1970, 1, 1);
	// Other players' names are display text only: they go into the prompt's arguments, never into
	// its pattern.
	const FString Name = Social != nullptr ? Social->ResolveUsername(Score.AccountId) : FString();
	bInteractRequested = true;
	bNameResolved = !Name.IsEmpty();
	FFormatNamedArguments Arguments;
	Arguments.Add(TEXT("Name"), FText::FromString(Name));
	Arguments.Add(TEXT("DayOfDeath"), CorpseNumberText(Death.GetDay()));
	Arguments.Add(TEXT("MonthOfDeath"), CorpseNumberText(Death.GetMonth()));
	Arguments.Add(TEXT("YearOfDeath"), CorpseNumberText(Death.GetYear()));
	Arguments.Add(TEXT("Score"), CorpseNumberText(Score.Score));
	FInteractionArgs Args;
	// Arguments are inserted as plain text, so a player called "{Score}" appears under that
	// literal name.
	Args.Title = FText::Format(TextTitle, Arguments);
	Args.bTitleOverride = true;
	Args.Description = FText::Format(TextDescription, Arguments);
	Args.bDescriptionOverride = true;
	Interactable->InjectInteractArgs(Args, false);
}

#undef LOCTEXT_NAMESPACE
