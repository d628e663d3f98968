/*
 * Plays one placed cinematic from start to finish and logs how it went. Tick calls Begin until the
 * local player has a pawn; Begin subscribes to the cinematic and its manager and starts it. When
 * the manager reports the run, HandleCinematicRun places the pawn and sets off up to three
 * activities: a walk, a prop's glide to a mark and back, and a level sequence. Tick ends the
 * cinematic once none of them is under way, and after the manager reaches Finished it logs the
 * states passed through.
 */
#include "Game/Debug/CinematicReferee.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicPlayerAIController.h"
#include "Game/Cinematics/CinematicSequenceComponent.h"
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"
#include "GameFramework/Pawn.h"
#include "Engine/LatentActionManager.h"
#include "GameFramework/PlayerController.h"
#include "LevelSequenceActor.h"
#include "LevelSequencePlayer.h"

DEFINE_LOG_CATEGORY(Cinematic);

namespace
{
	const FName PlayerBindingTag(TEXT("Player"));
	constexpr float WalkAcceptanceRadius = 50.f;
	// How far from its point a finished walk may stop (the capsule's footing and the last step).
	constexpr float WalkTolerance = 15.f;
	const FName GlideFunctionName(TEXT("InterpolateToLocationAndRotation"));
	// The two linkage values tell HandlePropGlided which leg has ended, since both legs report to
	// the same function.
	constexpr int32 GlideToMark = 0;
	constexpr int32 GlideBack = 1;
	// The glide's one node of the cinematic's graph.
	constexpr int32 GlideUUID = 1;
	constexpr uint8 GlideMove = 0;
	// How far from where it was sent a finished glide may stop.
	constexpr float GlideTolerance = 1.f;

	// Writes one argument into a raw parameter block, finding it by name. Only the width is
	// compared, so the caller must pass exactly the declared type: a uint8 is refused for a
	// four-byte property, but another four-byte type would not be noticed.
	template <typename T>
	bool SetParameter(const UFunction& Function, void* Parms, const TCHAR* Name, const T& Value)
	{
		const FProperty* Property = Function.FindPropertyByName(Name);
		if (Property == nullptr || Property->ElementSize != static_cast<int32>(sizeof(T)))
		{
			return false;
		}
		*Property->ContainerPtrToValuePtr<T>(Parms) = Value;
		return true;
	}
}

ACinematicReferee::ACinematicReferee()
{
	PrimaryActorTick.bCanEverTick = true;
}

// Searches the world's actors anew at every call, so its cost grows with the level. An unset name
// gives null, which is how callers skip an optional marker, prop or path.
AActor* ACinematicReferee::FindPlacedActor(FName Name) const
{
	if (Name.IsNone())
	{
		return nullptr;
	}
	for (TActorIterator<AActor> It(GetWorld()); It; ++It)
	{
		if (It->GetFName() == Name)
		{
			return *It;
		}
	}
	return nullptr;
}

// False means the player is not ready and Tick should try again next frame. True means the attempt
// is over, even if it failed; Running or Manager is then null and Tick stays idle.
bool ACinematicReferee::Begin()
{
	APlayerController* Player = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (Player == nullptr || Player->GetPawn() == nullptr)
	{
		return false;
	}
	bStarted = true;
	Running = Cast<ACinematicActor>(FindPlacedActor(CinematicName));
	Manager = UCinematicsBlueprintLibrary::GetCinematicsManager(Player);
	if (Running == nullptr || Manager == nullptr)
	{
		UE_LOG(Cinematic, Warning, TEXT("no cinematic %s or no cinematic manager: nothing to play"), *CinematicName.ToString());
		return true;
	}
	// Both handlers are bound before StartCinematic, so events raised inside that call are heard
	// too.
	Running->OnCinematicEvent.AddDynamic(this, &ACinematicReferee::HandleCinematicEvent);
	Manager->OnCinematicRun.AddDynamic(this, &ACinematicReferee::HandleCinematicRun);
	NoteState();
	if (!Running->StartCinematic(Player, Player->GetPawn()))
	{
		UE_LOG(Cinematic, Warning, TEXT("%s refused to start"), *CinematicName.ToString());
		Running = nullptr;
	}
	return true;
}

void ACinematicReferee::HandleCinematicRun(UCinematicManagerComponent* ManagerComp)
{
	APawn* Pawn = ManagerComp->GetPlayerController() != nullptr ? ManagerComp->GetPlayerController()->GetPawn() : nullptr;
	if (AActor* Marker = FindPlacedActor(MarkerName))
	{
		// The warp comes before the walk, so the path is sought from the marker and not from where
		// the pawn happened to stand.
		UCinematicsBlueprintLibrary::WarpActorToMarkerActor(Pawn, Marker);
	}
	StartWalk(ManagerComp->GetPlayerController());
	const AActor* Prop = FindPlacedActor(PropName);
	const AActor* Mark = FindPlacedActor(PropMarkName);
	if (Prop != nullptr && Mark != nullptr)
	{
		// Noted before the glide moves the prop; the way back and its check both aim at this pose.
		PropStartLocation = Prop->GetActorLocation();
		PropStartRotation = Prop->GetActorRotation();
		bGliding = GlideProp(Mark->GetActorLocation(), Mark->GetActorRotation(), GlideToMark);
	}
	UCinematicSequenceComponent* Sequences = Running != nullptr ? Running->SequenceComponent : nullptr;
	if (Sequences == nullptr)
	{
		return;
	}
	FCinematicSequenceBinding Binding;
	Binding.BindingName = PlayerBindingTag;
	Binding.Actor = Pawn;
	SequenceActor = Sequences->SpawnSequence(Sequence, {Binding}, {});
	if (SequenceActor != nullptr)
	{
		Sequences->StartSequenceByActor(SequenceActor, nullptr);
	}
}

// Calls the cinematic's glide function through reflection. The parameter block is initialised and
// destroyed around the call whether or not the call is made. If a parameter is missing or has
// another width, nothing is called and false is returned, so Tick does not wait for a glide that
// never began.
bool ACinematicReferee::GlideProp(const FVector& Location, const FRotator& Rotation, int32 Linkage)
{
	UFunction* Function = Running != nullptr ? Running->FindFunction(GlideFunctionName) : nullptr;
	AActor* Prop = FindPlacedActor(PropName);
	if (Function == nullptr || Prop == nullptr)
	{
		return false;
	}
	TArray<uint8> Parms;
	Parms.SetNumZeroed(Function->ParmsSize);
	Function->InitializeParms(Parms.GetData());
	const bool bSet = SetParameter(*Function, Parms.GetData(), TEXT("Actor"), Prop) && SetParameter(*Function, Parms.GetData(), TEXT("Location"), Location)
		&& SetParameter(*Function, Parms.GetData(), TEXT("Rotation"), Rotation) && SetParameter(*Function, Parms.GetData(), TEXT("Duration"), PropGlideSeconds)
		&& SetParameter(*Function, Parms.GetData(), TEXT("EaseType"), static_cast<uint8>(PropEase))
		&& SetParameter(*Function, Parms.GetData(), TEXT("ActionType"), GlideMove)
		&& SetParameter(*Function, Parms.GetData(), TEXT("LatentInfo"), FLatentActionInfo(Linkage, GlideUUID, TEXT("HandlePropGlided"), this));
	if (bSet)
	{
		GlideStartTime = GetWorld()->GetTimeSeconds();
		Running->ProcessEvent(Function, Parms.GetData());
	}
	Function->DestroyParms(Parms.GetData());
	return bSet;
}

void ACinematicReferee::HandlePropGlided(int32 Linkage)
{
	const double Seconds = GetWorld()->GetTimeSeconds() - GlideStartTime;
	const AActor* Prop = FindPlacedActor(PropName);
	const AActor* Mark = FindPlacedActor(PropMarkName);
	const FVector Goal = Linkage == GlideToMark ? (Mark != nullptr ? Mark->GetActorLocation() : FVector::ZeroVector) : PropStartLocation;
	const float Short = Prop != nullptr ? FVector::Dist(Prop->GetActorLocation(), Goal) : 0.f;
	const TCHAR* Where = Linkage == GlideToMark ? TEXT("to its mark") : TEXT("back");
	if (Short > GlideTolerance)
	{
		UE_LOG(Cinematic, Warning, TEXT("%s's %s stopped %.0f units short on its way %s"), *CinematicName.ToString(), *PropName.ToString(), Short, Where);
	}
	UE_LOG(Cinematic, Log, TEXT("%s moved %s %s in %.2f s"), *CinematicName.ToString(), *PropName.ToString(), Where, Seconds);
	// The way back starts with the next frame's script, as the way there did.
	bGlideBackPending = Linkage == GlideToMark && Prop != nullptr;
	// Stays true between the two legs; otherwise Tick could end the cinematic before the way back
	// had started.
	bGliding = bGlideBackPending;
}

void ACinematicReferee::StartWalk(APlayerController* Player)
{
	if (PathStartName.IsNone() || Player == nullptr)
	{
		return;
	}
	Walker = GetWorld()->SpawnActor<ACinematicPlayerAIController>();
	if (Walker != nullptr)
	{
		Walker->SetPlayerController(Player);
		WalkTo(PathStartName);
	}
}

// WalkTarget is set only while a walk is under way: a missing point or a refused move clears it
// again, and the result says which.
bool ACinematicReferee::WalkTo(FName PointName)
{
	const AActor* Point = FindPlacedActor(PointName);
	WalkTarget = PointName;
	if (Point == nullptr || Walker->CinematicMoveToLocation(Point->GetActorLocation(), WalkAcceptanceRadius, true) == EPathFollowingRequestResult::Failed)
	{
		UE_LOG(Cinematic, Warning, TEXT("%s cannot walk to %s"), *CinematicName.ToString(), *PointName.ToString());
		WalkTarget = NAME_None;
	}
	return !WalkTarget.IsNone();
}

// True while the walk still holds the cinematic open. A finished first leg starts the second in
// the same call, so no frame in between looks idle.
bool ACinematicReferee::UpdateWalk()
{
	if (Walker == nullptr || WalkTarget.IsNone())
	{
		return false;
	}
	if (Walker->IsCinematicMoving())
	{
		return true;
	}
	const AActor* Point = FindPlacedActor(WalkTarget);
	const APawn* Pawn = Walker->GetPlayerController() != nullptr ? Walker->GetPlayerController()->GetPawn() : nullptr;
	// The acceptance radius is taken off the horizontal distance: 60 units away leaves 10, within
	// the tolerance of 15, while 70 leaves 20 and is logged as short.
	const float Short = Point != nullptr && Pawn != nullptr ? FVector::Dist2D(Pawn->GetActorLocation(), Point->GetActorLocation()) - WalkAcceptanceRadius : 0.f;
	if (Short > WalkTolerance)
	{
		UE_LOG(Cinematic, Warning, TEXT("%s stopped %.0f units short of %s"), *CinematicName.ToString(), Short, *WalkTarget.ToString());
		WalkTarget = NAME_None;
		return false;
	}
	if (WalkTarget == PathStartName && !PathEndName.IsNone())
	{
		return WalkTo(PathEndName);
	}
	UE_LOG(Cinematic, Log, TEXT("%s walked %s \u2192 %s"), *CinematicName.ToString(), *PathStartName.ToString(), *WalkTarget.ToString());
	WalkTarget = NAME_None;
	return false;
}

void ACinematicReferee::HandleCinematicEvent(ACinematicActor* InCinematic, FName EventName)
{
	const ULevelSequencePlayer* Player = SequenceActor != nullptr ? SequenceActor->SequencePlayer : nullptr;
	// The time is the position within the sequence, 0.00 while no sequence has been spawned.
	UE_LOG(Cinematic, Log, TEXT("%s event %s at %.2f s"), *CinematicName.ToString(), *EventName.ToString(), Player != nullptr ? Player->GetCurrentTime().AsSeconds() : 0.0);
}

// Adds a state only when it differs from the last one, so calling this every frame gives a list of
// changes. Manager must be set.
void ACinematicReferee::NoteState()
{
	const FString State = ECinematicManagerState::ToString(Manager->GetState());
	if (States.IsEmpty() || States.Last() != State)
	{
		States.Add(State);
	}
}

void ACinematicReferee::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if ((!bStarted && !Begin()) || Running == nullptr || Manager == nullptr || bReported)
	{
		return;
	}
	++Frames;
	NoteState();
	if (bGlideBackPending)
	{
		// Cleared before the call so that the way back is started once.
		bGlideBackPending = false;
		bGliding = GlideProp(PropStartLocation, PropStartRotation, GlideBack);
	}
	const bool bPlaying = SequenceActor != nullptr && SequenceActor->SequencePlayer != nullptr && SequenceActor->SequencePlayer->IsPlaying();
	const bool bWalking = UpdateWalk();
	if (Manager->GetState() == ECinematicManagerState::Running && !bPlaying && !bWalking && !bGliding)
	{
		// The sequence has played (or could not), the walk and the glide are over: the cinematic's
		// script ends it.
		Running->EndCinematic();
	}
	if (Manager->GetState() == ECinematicManagerState::Finished)
	{
		// Makes the early return above hold from the next frame on, so the report is logged once.
		bReported = true;
		if (Walker != nullptr)
		{
			Walker->Destroy();
			Walker = nullptr;
		}
		UE_LOG(Cinematic, Log, TEXT("%s %s in %d frames"), *CinematicName.ToString(), *FString::Join(States, TEXT(" \u2192 ")), Frames);
	}
}
