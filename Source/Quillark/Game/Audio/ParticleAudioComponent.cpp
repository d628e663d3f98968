/*
 * Turns particle events into sound while the effect runs and the listener is near. The tick checks
 * both conditions and starts or stops the work; the particle event handler is bound only in
 * between. In continuous mode events fill one of two buffers while Update ranks the particles of
 * the other, hands the first ones to the emitters, clears it and swaps the two, so a report is
 * heard one update after the one that closes its buffer. One-shot mode skips the buffers and plays
 * from the event handler.
 */
#include "Game/Audio/ParticleAudioComponent.h"

#include "AggregateTick/ZRNSimpleComponentAggregateTickHandler.h"
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "AkZRNAudioEventGroupingManager.h"
#include "Camera/PlayerCameraManager.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Audio/AudioTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Actor.h"
#include "KZWParticleComponent.h"
#include "TimerManager.h"

UParticleAudioComponent::UParticleAudioComponent()
{
	// The in-house activator leaves the component's activation, tick and active state alone.
	ComponentTags.Add(TEXT("ZRNActivatorIgnore"));
	ComponentTags.Add(TEXT("ZRNActivatorTickIgnore"));
	ComponentTags.Add(TEXT("ZRNActivatorActiveIgnore"));
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickInterval = TickIntervalWhenOutside;
}

void UParticleAudioComponent::RegisterComponentTickFunctions(bool bRegister)
{
	USceneComponent::RegisterComponentTickFunctions(bRegister);
	AggregateTickHandle.Unregister();
	if (bRegister)
	{
		AggregateTickHandle = UZRNSimpleComponentAggregateTickHandler::RegisterComponent(this);
	}
}

void UParticleAudioComponent::SetComponentTickEnabled(bool bEnabled)
{
	USceneComponent::SetComponentTickEnabled(bEnabled);
	AggregateTickHandle.SetGameThreadTickEnabled(bEnabled);
}

void UParticleAudioComponent::SetAudioTickInterval(float Interval)
{
	SetComponentTickInterval(Interval);
	AggregateTickHandle.SetTickInterval(Interval);
}

void UParticleAudioComponent::BeginPlay()
{
	USceneComponent::BeginPlay();
	if (bManualInit)
	{
		return;
	}
	UKZWParticleComponent* Particles = FindParticleComponent();
	if (IsValid(Particles))
	{
		BindToParticles(Particles);
		return;
	}
	if (UWorld* World = GetWorld())
	{
		// The particle component may join the owner after this call, so the search is repeated
		// once on the next tick.
		World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateUObject(this, &UParticleAudioComponent::DelayedInit));
	}
}

void UParticleAudioComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	USceneComponent::EndPlay(EndPlayReason);
}

void UParticleAudioComponent::DelayedInit()
{
	UKZWParticleComponent* Particles = IsValid(KZWParticles) ? KZWParticles : FindParticleComponent();
	if (!IsValid(Particles))
	{
		SetComponentTickEnabled(false);
		return;
	}
	// Found late, the effect is taken to be running already.
	bEffectActive = true;
	BindToParticles(Particles);
}

UKZWParticleComponent* UParticleAudioComponent::FindParticleComponent() const
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return nullptr;
	}
	TArray<UKZWParticleComponent*> Found;
	Owner->GetComponents<UKZWParticleComponent>(Found);
	if (!KZWParticleComponentName.IsNone())
	{
		for (UKZWParticleComponent* Particles : Found)
		{
			if (Particles->GetFName() == KZWParticleComponentName)
			{
				return Particles;
			}
		}
	}
	// A configured name that matches nothing also ends here, with the owner's first particle
	// component.
	return Found.Num() > 0 ? Found[0] : nullptr;
}

void UParticleAudioComponent::BindToParticles(UKZWParticleComponent* Particles)
{
	KZWParticles = Particles;
	Particles->OnEffectInitialized.AddUniqueDynamic(this, &UParticleAudioComponent::OnEffectInitialized);
	Particles->OnEffectFinished.AddUniqueDynamic(this, &UParticleAudioComponent::OnEffectFinished);
	// Pooled one-shots do not use the component's own emitters, so Emitters stays empty and the
	// loops over it do nothing.
	if (!(UseEventGroupingManagerPool && OneShotMode))
	{
		SpawnAudioEmitters();
	}
}

void UParticleAudioComponent::SpawnAudioEmitters()
{
	AActor* Owner = GetOwner();
	// Resizing keeps the entries that remain, and the loop skips those with a valid emitter, so a
	// second bind fills only the gaps. A negative count gives an empty pool.
	Emitters.SetNum(FMath::Max(NumAudioEmitters, 0));
	for (FParticleAudioEmitterInfo& Info : Emitters)
	{
		if (IsValid(Info.Emitter) || Owner == nullptr)
		{
			continue;
		}
		UAkComponent* Emitter = NewObject<UAkComponent>(Owner);
		Emitter->RegisterComponent();
		Emitter->SetComponentTickEnabled(false);
		Emitter->SetOcclusionRefreshInterval(OcclusionInterval);
		Emitter->SetAttenuationScalingFactor(AttenuationScaleFactor);
		Info.Emitter = Emitter;
	}
}

void UParticleAudioComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	USceneComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The limit on events applies between two ticks of this component, not per frame, so the tick
	// interval also sets the event rate.
	EventsThisTick = 0;
	if (Enabled && bEffectActive && IsCloseEnough())
	{
		if (!bParticleSystemStarted)
		{
			StartParticleSystem();
		}
		if (!OneShotMode)
		{
			Update();
		}
	}
	else if (bParticleSystemStarted)
	{
		StopParticleSystem();
	}
}

void UParticleAudioComponent::OnEffectInitialized(UKZWParticleComponent* Component)
{
	bEffectActive = true;
}

void UParticleAudioComponent::OnEffectFinished(UKZWParticleComponent* Component)
{
	bEffectActive = false;
}

bool UParticleAudioComponent::IsCloseEnough() const
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	const UAkComponent* Listener = Device != nullptr ? Device->GetSpatialAudioListener() : nullptr;
	if (Listener == nullptr)
	{
		// With no listener the component counts as far away, and a running system is stopped on
		// that tick.
		return false;
	}
	const AActor* Owner = GetOwner();
	const FVector Location = Owner != nullptr && Owner->GetRootComponent() != nullptr ? Owner->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
	return FVector::DistSquared(Location, Listener->GetComponentLocation()) < FMath::Square(DistanceEnableThreshold);
}

void UParticleAudioComponent::StartParticleSystem()
{
	bParticleSystemStarted = true;
	SetAudioTickInterval(TickIntervalWhenInside);
	// Both buffers are emptied because a stop can leave reports behind, and those particles may be
	// gone by now.
	EventBuffers[0].Reset();
	EventBuffers[1].Reset();
	for (const FParticleAudioEmitterInfo& Info : Emitters)
	{
		if (IsValid(Info.Emitter))
		{
			Info.Emitter->SetComponentTickEnabled(true);
		}
	}
	if (IsValid(KZWParticles) && !KZWParticles->OnParticleEvent.IsAlreadyBound(this, &UParticleAudioComponent::OnEffectEvent))
	{
		KZWParticles->OnParticleEvent.AddDynamic(this, &UParticleAudioComponent::OnEffectEvent);
	}
	OnParticleAudioStarted.Broadcast();
}

void UParticleAudioComponent::StopParticleSystem()
{
	bParticleSystemStarted = false;
	SetAudioTickInterval(TickIntervalWhenOutside);
	for (FParticleAudioEmitterInfo& Info : Emitters)
	{
		if (IsValid(Info.Emitter))
		{
			Info.Emitter->Stop();
			Info.Emitter->SetComponentTickEnabled(false);
		}
		// Clearing the id lets the next start post the sound again; the Stop above acts without
		// AkEventStop or the fade time.
		Info.PlayingID = 0;
	}
	if (IsValid(KZWParticles))
	{
		KZWParticles->OnParticleEvent.RemoveDynamic(this, &UParticleAudioComponent::OnEffectEvent);
	}
	OnParticleAudioStopped.Broadcast();
}

void UParticleAudioComponent::OnEffectEvent(UKZWParticleComponent* Component, const FKZWParticleEventArgs& Args)
{
	if (!KZWParticleEventName.IsNone() && KZWParticleEventName != Args.EventName)
	{
		return;
	}
	const int32 Counted = EventsThisTick++;
	// Counted holds the count before this event, so a limit of 4 admits 0 to 4, which is five
	// events per tick. Repeated reports of one particle count too.
	if (Counted > MaxEventResponse)
	{
		return;
	}
	if (OneShotMode)
	{
		HandleEventOneShotMode(Args);
		return;
	}
	TMap<int32, FParticleAudioEventData>& Written = EventBuffers[1 - ReadBufferIndex];
	// There is one entry per particle id: a later report in the same period overwrites the earlier
	// one, and this still works when the buffer is full.
	FParticleAudioEventData* Entry = Written.Find(Args.ParticleId);
	if (Entry == nullptr)
	{
		// A flood of new ids waits for the next period instead of growing the buffer.
		if (Written.Num() >= MaxBufferedParticles)
		{
			return;
		}
		Entry = &Written.Add(Args.ParticleId);
	}
	Entry->ParticleId = Args.ParticleId;
	Entry->Location = Args.Position;
	for (int32 Value = 0; Value < FParticleAudioEventData::NumValues; ++Value)
	{
		Entry->Values[Value] = Args.Payload[Value];
	}
}

void UParticleAudioComponent::Update()
{
	const int32 SortIndex = SortParticlesBy.IsEmpty() ? INDEX_NONE : ParticleRTPCs.IndexOfByPredicate([this](const FString& Name) { return Name.Equals(SortParticlesBy, ESearchCase::IgnoreCase); });
	if (SortIndex == INDEX_NONE)
	{
		CalculateClosestEmitterLocations();
	}
	else
	{
		CalculateEmitterLocationsForProperty();
	}
	// This must run between ranking and moving: it compares the new ranking with HeldParticleIds,
	// which MoveEmittersSetParams then rewrites.
	if (EmittersHoldParticles)
	{
		SortEmittersHoldParticles();
	}
	MoveEmittersSetParams();
	// The buffer just consumed is cleared before the swap makes it the write buffer; swapping
	// first would throw away the fresh reports.
	EventBuffers[ReadBufferIndex].Reset();
	ReadBufferIndex = 1 - ReadBufferIndex;
}

void UParticleAudioComponent::FillSortedParticles()
{
	SortedParticles.Reset();
	for (const TPair<int32, FParticleAudioEventData>& Entry : EventBuffers[ReadBufferIndex])
	{
		SortedParticles.Add(Entry.Value);
	}
}

void UParticleAudioComponent::CalculateClosestEmitterLocations()
{
	const APlayerCharacter* Player = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	if (!IsValid(Player))
	{
		return;
	}
	FVector Reference = Player->GetRootComponent() != nullptr ? Player->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
	if (const APlayerCameraManager* Camera = Cast<APlayerCameraManager>(Player->GetControllerViewObject()))
	{
		// With the player at 0, the camera at 300 and a mix of 0.5 the reference lies at 150;
		// without a camera manager it stays at the player.
		Reference += (Camera->GetCameraLocation() - Reference) * PlayerCameraMix;
	}
	FillSortedParticles();
	SortedParticles.Sort([&Reference](const FParticleAudioEventData& A, const FParticleAudioEventData& B) {
		return FVector::DistSquared(A.Location, Reference) < FVector::DistSquared(B.Location, Reference);
	});
}

void UParticleAudioComponent::CalculateEmitterLocationsForProperty()
{
	FillSortedParticles();
	const int32 Key = ParticleRTPCs.IndexOfByPredicate([this](const FString& Name) { return Name.Equals(SortParticlesBy, ESearchCase::IgnoreCase); });
	if (Key == INDEX_NONE || Key >= FParticleAudioEventData::NumValues)
	{
		// A name beyond the sixth has no payload value to rank by, so the particles stay in buffer
		// order.
		return;
	}
	const bool bAscending = SortLowestValueFirst;
	SortedParticles.Sort([Key, bAscending](const FParticleAudioEventData& A, const FParticleAudioEventData& B) {
		return bAscending ? A.Values[Key] < B.Values[Key] : A.Values[Key] > B.Values[Key];
	});
}

// Reorders the first Num particles so that one already held goes back to the slot of its emitter;
// swaps stay inside that range, so the selection itself does not change. With held ids 7, 3 and a
// ranking of 3, 9, 7 for two emitters, slot 0 finds 3 held at 1 and swaps to 9, 3; then 9 is new
// to emitter 0 and 3 is in place.
void UParticleAudioComponent::SortEmittersHoldParticles()
{
	const int32 Num = FMath::Min3(NumAudioEmitters, SortedParticles.Num(), Emitters.Num());
	int32 Slot = 0;
	while (Slot < Num)
	{
		const int32 Held = HeldParticleIds.Find(SortedParticles[Slot].ParticleId);
		if (Held != INDEX_NONE && Held < Num)
		{
			if (Held == Slot)
			{
				++Slot;
				continue;
			}
			// Each swap puts one particle into its final slot; this slot is examined again.
			SortedParticles.Swap(Slot, Held);
			continue;
		}
		UpdateEmitterThatSwapped(Emitters[Slot].Emitter);
		++Slot;
	}
}

void UParticleAudioComponent::MoveEmittersSetParams()
{
	HeldParticleIds.Reset();
	const int32 Num = FMath::Min3(NumAudioEmitters, SortedParticles.Num(), Emitters.Num());
	const bool bDrawDebug = AudioTweakables::ParticlesDrawDebug;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		const FParticleAudioEventData& Particle = SortedParticles[Index];
		FParticleAudioEmitterInfo& Info = Emitters[Index];
		if (IsValid(Info.Emitter))
		{
			UAkComponent* Emitter = Info.Emitter;
			// With an alpha of 0.1, an emitter 100 units from its particle ends 10 units away. The
			// move comes before the post so that a new sound starts there.
			Emitter->SetWorldLocation(Particle.Location + (Emitter->GetComponentLocation() - Particle.Location) * EmitterLerpAlpha);
			Emitter->bDrawDebug = bDrawDebug;
			// An emitter with an id keeps its sound and only follows; a post that returned 0 is
			// tried again at the next update.
			if (Info.PlayingID == 0)
			{
				Info.PlayingID = Emitter->PostAkEvent(AkEvent);
			}
			SetParameters(Emitter, Particle.Values);
		}
		// Added even when the emitter is invalid, because the position in this list must equal the
		// emitter index.
		HeldParticleIds.Add(Particle.ParticleId);
	}
	// Emitters left without a particle are stopped; those with id 0 return at once, so this may
	// repeat on each update.
	for (int32 Index = Num; Index < NumAudioEmitters; ++Index)
	{
		PostStopToEmitterIndex(Index);
	}
}

void UParticleAudioComponent::SetParameters(UAkComponent* Emitter, const float* Values) const
{
	const int32 NumNames = FMath::Min(ParticleRTPCs.Num(), FParticleAudioEventData::NumValues);
	for (int32 Value = 0; Value < NumNames; ++Value)
	{
		if (!ParticleRTPCs[Value].IsEmpty() && FMath::IsFinite(Values[Value]))
		{
			Emitter->SetRTPCValue(nullptr, Values[Value], 0, ParticleRTPCs[Value]);
		}
	}
}

void UParticleAudioComponent::PostStopToEmitterIndex(int32 Index)
{
	if (!Emitters.IsValidIndex(Index) || Emitters[Index].PlayingID == 0)
	{
		return;
	}
	FParticleAudioEmitterInfo& Info = Emitters[Index];
	if (AkEventStop != nullptr)
	{
		if (IsValid(Info.Emitter))
		{
			Info.Emitter->PostAkEvent(AkEventStop);
		}
	}
	else
	{
		UAkGameplayStatics::ExecuteActionOnPlayingID(EAkActionOnEventType::Stop, Info.PlayingID, EventStopFadeTime, EAkCurveInterpolation::Linear);
	}
	Info.PlayingID = 0;
}

void UParticleAudioComponent::HandleEventOneShotMode(const FKZWParticleEventArgs& Args)
{
	if (AkEvent == nullptr)
	{
		return;
	}
	if (UseEventGroupingManagerPool)
	{
		UAkZRNAudioEventGroupingManager* Pool = UAkZRNAudioEventGroupingManager::Get(this);
		UAkComponent* Played = Pool != nullptr ? Pool->PostManagedEventAtLocation(AkEvent, Args.Position, FRotator::ZeroRotator) : nullptr;
		if (IsValid(Played))
		{
			SetParameters(Played, Args.Payload);
		}
		return;
	}
	const int32 Index = GetFreeOneShotIndex();
	// An index of -1 means that no valid emitter is silent, and the event is dropped; the upper
	// bound covers an empty pool.
	if (Index < 0 || Index >= Emitters.Num() || !IsValid(Emitters[Index].Emitter))
	{
		return;
	}
	FParticleAudioEmitterInfo& Info = Emitters[Index];
	Info.Emitter->SetWorldLocation(Args.Position);
	Info.Emitter->bDrawDebug = AudioTweakables::ParticlesDrawDebug;
	// Own emitters get their parameters before the post, so the sound starts with the particle's
	// values; a pooled component is known only after its post.
	SetParameters(Info.Emitter, Args.Payload);
	Info.PlayingID = Info.Emitter->PostAkEvent(AkEvent);
}

int32 UParticleAudioComponent::GetFreeOneShotIndex()
{
	if (LimitEventsInOneShotMode)
	{
		return Emitters.IndexOfByPredicate([](const FParticleAudioEmitterInfo& Info) { return IsValid(Info.Emitter) && !Info.Emitter->HasActiveEvents(); });
	}
	// Round robin ignores whether an emitter still plays. With 8 emitters the index runs from 1 to
	// 7, then 0; with 0 or 1 it stays at 0.
	LastOneShotIndex = LastOneShotIndex + 1 < NumAudioEmitters ? LastOneShotIndex + 1 : 0;
	return LastOneShotIndex;
}

void UParticleAudioComponent::PostEventToAllEmitters(UAkAudioEvent* Event)
{
	for (const FParticleAudioEmitterInfo& Info : Emitters)
	{
		if (IsValid(Info.Emitter))
		{
			Info.Emitter->PostAkEvent(Event);
		}
	}
}

void UParticleAudioComponent::PostEventToAllActiveEmitters(UAkAudioEvent* Event)
{
	for (const FParticleAudioEmitterInfo& Info : Emitters)
	{
		// Active is judged by the stored id, not by asking the sound engine whether the emitter
		// still plays.
		if (IsValid(Info.Emitter) && Info.PlayingID != 0)
		{
			Info.Emitter->PostAkEvent(Event);
		}
	}
}
