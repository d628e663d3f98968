// The bullet manager's audio: travel-sound pools, the listener and culling.
#include "Game/Bullets/BulletManager.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/PointLightComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Bullets/BulletConsoleVariables.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// Bullets whose culling is not split by travel event share this list key.
	const FName AudioNoCullingKey(TEXT("NoCulling"));
	const FName AudioGlobalInstancesRTPC(TEXT("Projectiles_Instances_Global"));
	// Another unit of the audio reads these two, so they are registered here as well.
	FSharedConsoleVariable GAudioUseRTPCCulling(TEXT("Corvain.BulletManager.UseRTPCCulling"), true, TEXT(""));
	FSharedConsoleVariable GAudioQuadMargin(TEXT("Corvain.BulletManager.QuadMargin"), 50.f, TEXT(""));

	// A positive override on the bullet's spawn data wins over both settings. The high-velocity
	// flag read otherwise is the one CullBullet stored, so a bullet its budget skipped keeps its
	// earlier class.
	float AudioCullingDistance(const FBulletInstance& Bullet, const FBulletAudioSettings& Settings)
	{
		if (Bullet.SpawnData.CullingDistanceOverride > 0.f)
		{
			return Bullet.SpawnData.CullingDistanceOverride;
		}
		return (Bullet.AudioFlags & FBulletInstance::Audio_HighVelocity) != 0 ? Settings.CullingDistanceHighVelocity : Settings.CullingDistance;
	}

	// An override counts from 1 up; 0 or a negative value falls back to the shared setting.
	// ElectLeaders asks this for one bullet and applies the answer to the whole list.
	int32 AudioLeaderLimit(const FBulletInstance& Bullet, const FBulletAudioSettings& Settings)
	{
		return Bullet.SpawnData.MaxBulletLeadersOverride >= 1 ? Bullet.SpawnData.MaxBulletLeadersOverride : Settings.MaxLeaders;
	}

	bool IsAudioHighVelocity(const FBulletInstance* Bullet)
	{
		return (Bullet->AudioFlags & FBulletInstance::Audio_HighVelocity) != 0;
	}

	// Lists keep their order from the last pass and bullets move little against each other, so an
	// insertion sort is nearly linear; a list that changed a lot falls back to the full sort.
	void SortByListenerDistance(TArray<FBulletInstance*>& List)
	{
		const auto Nearer = [](const FBulletInstance& A, const FBulletInstance& B) { return A.ListenerDistanceSquared < B.ListenerDistanceSquared; };
		// Four moves per entry: a list of 10 may shift 40 times, and the 41st shift ends the
		// insertion sort.
		const int32 Budget = List.Num() * 4;
		int32 Moves = 0;
		for (int32 Index = 1; Index < List.Num(); ++Index)
		{
			FBulletInstance* Entry = List[Index];
			int32 Slot = Index;
			while (Slot > 0 && Entry->ListenerDistanceSquared < List[Slot - 1]->ListenerDistanceSquared && Moves <= Budget)
			{
				List[Slot] = List[Slot - 1];
				--Slot;
				++Moves;
			}
			// The entry in hand goes back into its gap before the budget is tested. Otherwise the
			// full sort would run on a list that holds one bullet twice and has lost another.
			List[Slot] = Entry;
			if (Moves > Budget)
			{
				List.Sort(Nearer);
				return;
			}
		}
	}

	// Maps a point in listener space to its octant's code, 0 to 7. A coordinate of exactly 0
	// counts as positive. For example (100, -20, 5) reads Codes[1][0][1], which is 2.
	uint8 AudioQuadCode(const FVector& Local)
	{
		if (FMath::IsNaN(Local.X) || FMath::IsNaN(Local.Y) || FMath::IsNaN(Local.Z))
		{
			// NaN fails every comparison, so it would pass for a negative coordinate and land in a
			// real octant; it gets a code of its own instead.
			return 255;
		}
		const bool X = Local.X >= 0.f;
		const bool Y = Local.Y >= 0.f;
		const bool Z = Local.Z >= 0.f;
		static const uint8 Codes[2][2][2] = {{{7, 6}, {5, 3}}, {{4, 2}, {1, 0}}};
		return Codes[X][Y][Z];
	}
}

// Builds one snapshot of the audio settings, so that the culling code needn't know where a value
// came from. The first group comes from the audio manager if there is one and from console
// variables otherwise; the last group is read from console variables in both cases.
FBulletAudioSettings FBulletAudioSettings::Resolve(const AAudioManager* AudioManager)
{
	using namespace BulletConsoleVariables;
	FBulletAudioSettings Settings;
	if (AudioManager)
	{
		Settings.bCulling = AudioManager->bEnableCulling;
		Settings.bPerEvent = AudioManager->bCullPerEvent;
		Settings.bLimitLeaders = AudioManager->bLimitEventsPerQuad;
		Settings.bLeadersCross = AudioManager->bLetLeadersCrossQuads;
		Settings.CullingDistance = AudioManager->fBulletCullingRadius;
		Settings.CullingDistanceHighVelocity = AudioManager->fBulletCullingRadiusHighVelocity;
		Settings.FadeTime = AudioManager->fInterpolationTime;
		Settings.FadeTimeHighVelocity = AudioManager->fInterpolationTimeHighVelocity;
		Settings.HighVelocityThreshold = AudioManager->fHighVelocityThreshold;
		Settings.MaxLeaders = AudioManager->nMaxEventPerQuad;
		Settings.DeadZoneRadius = AudioManager->fBulletActivationDeadzoneRadius;
		Settings.VelocityRTPC = AudioManager->BulletVelocityRTPC;
	}
	else
	{
		// Without an audio manager VelocityRTPC isn't assigned and keeps the default of a fresh
		// settings object.
		Settings.bCulling = CVarUseAudioCulling.GetValueOnAnyThread() != 0;
		Settings.bPerEvent = CVarUseAudioEventCulling.GetValueOnAnyThread() != 0;
		Settings.bLimitLeaders = CVarLimitLeaders.GetValueOnAnyThread() != 0;
		Settings.bLeadersCross = CVarLetLeadersCrossQuads.GetValueOnAnyThread() != 0;
		Settings.CullingDistance = CVarCullingDistance.GetValueOnAnyThread();
		Settings.CullingDistanceHighVelocity = CVarCullingDistanceHighVelocity.GetValueOnAnyThread();
		Settings.FadeTime = CVarRTPCInterpolationTime.GetValueOnAnyThread();
		Settings.FadeTimeHighVelocity = CVarRTPCInterpolationTimeHighVelocity.GetValueOnAnyThread();
		Settings.HighVelocityThreshold = CVarVelocityThreshold.GetValueOnAnyThread();
		Settings.MaxLeaders = CVarMaxBulletLeaders.GetValueOnAnyThread();
		Settings.DeadZoneRadius = CVarBulletActivationDeadzoneRadius.GetValueOnAnyThread();
	}
	Settings.bQuadCulling = CVarUseQuadCulling.GetValueOnAnyThread() != 0;
	Settings.bRTPCCulling = GAudioUseRTPCCulling.GetBool();
	Settings.CullingDistanceMargin = CVarCullingDistanceMargin.GetValueOnAnyThread();
	Settings.PriorityMargin = CVarCullingPriorityMargin.GetValueOnAnyThread();
	Settings.bLimitHighVelocity = CVarLimitHighVelocityBullets.GetValueOnAnyThread();
	Settings.bUpdateAll = CVarUpdateAllBullets.GetValueOnAnyThread() != 0;
	return Settings;
}

// Builds the sound and light components up front. Each goes into two arrays: the full list, a
// UPROPERTY that keeps a component referenced while it is lent, and the free list, from which it
// is taken.
void ABulletManager::CreatePresentationPools()
{
	const int32 NumSounds = TravelSoundsCacheSize < 0 ? PoolSize : TravelSoundsCacheSize;
	for (int32 Index = 0; Index < NumSounds; ++Index)
	{
		UAkComponent* Sound = NewObject<UAkComponent>(this);
		// Absolute transforms keep the component where its bullet puts it, although it is attached
		// to the manager's root.
		Sound->SetUsingAbsoluteLocation(true);
		Sound->SetUsingAbsoluteRotation(true);
		Sound->SetUsingAbsoluteScale(true);
		Sound->SetupAttachment(GetRootComponent());
		Sound->SetOcclusionRefreshInterval(AudioOcclusionRefreshInterval);
		BulletsTravelSound.Add(Sound);
		FreeBulletsTravelSound.Add(Sound);
	}
	const int32 NumLights = LightsCacheSize < 0 ? PoolSize : LightsCacheSize;
	for (int32 Index = 0; Index < NumLights; ++Index)
	{
		UPointLightComponent* Light = NewObject<UPointLightComponent>(this);
		Light->SetUsingAbsoluteLocation(true);
		Light->SetUsingAbsoluteRotation(true);
		Light->SetUsingAbsoluteScale(true);
		Light->SetupAttachment(GetRootComponent());
		BulletsLights.Add(Light);
		FreeBulletsLight.Add(Light);
	}
	PendingFreeBulletsTravelSound.Reserve(NumSounds);
	// One bucket more than there are thresholds, for bullets beyond the last one: the default
	// three thresholds give four buckets.
	DistanceBuckets.SetNum(DistanceBucketThresholds.Num() + 1);
	for (TArray<FBulletInstance*>& Bucket : DistanceBuckets)
	{
		Bucket.Reserve(PoolSize);
	}
	LeaderScratch.Reserve(PoolSize);
}

UAkComponent* ABulletManager::TakeTravelSound()
{
	if (FreeBulletsTravelSound.Num() == 0)
	{
		return nullptr;
	}
	// Takes the sound freed last; false keeps the array's allocation. Registration here pairs with
	// the unregistering in FreeWaitingTravelSounds, so a component waiting in the free list stays
	// unregistered.
	UAkComponent* Sound = FreeBulletsTravelSound.Pop(false);
	Sound->RegisterComponent();
	return Sound;
}

void ABulletManager::ReleaseTravelSound(FBulletInstance& Bullet)
{
	UAkComponent* Sound = Bullet.TravelSound.Get();
	// The bullet lets go before anything else happens, so a second release finds null and can't
	// queue the same component twice.
	Bullet.TravelSound.Reset();
	if (!Sound)
	{
		return;
	}
	const UWorld* World = GetWorld();
	// The release time is world time, the clock FreeWaitingTravelSounds compares against. The
	// component stays registered while it waits.
	PendingFreeBulletsTravelSound.Add({Sound, World ? World->GetTimeSeconds() : 0.0});
}

// Moves sounds from the pending queue to the free list once their wait is over. With the default
// wait of 2 seconds, a sound released at 10.0 can be lent again from the first call at 12.0 or
// later.
void ABulletManager::FreeWaitingTravelSounds()
{
	const UWorld* World = GetWorld();
	const double Now = World ? World->GetTimeSeconds() : 0.0;
	int32 NumFreed = 0;
	// The queue is in release order, so the sounds that waited long enough are its head.
	while (NumFreed < PendingFreeBulletsTravelSound.Num() && Now - PendingFreeBulletsTravelSound[NumFreed].ReleaseTime >= TravelSoundsWaitTimeUntilFreed)
	{
		UAkComponent* Sound = PendingFreeBulletsTravelSound[NumFreed++].Component;
		// A component that is no longer valid leaves the queue without going back to the free
		// list, so the pool shrinks by one.
		if (IsValid(Sound))
		{
			Sound->ResetCachedValues();
			Sound->UnregisterComponent();
			FreeBulletsTravelSound.Add(Sound);
		}
	}
	// Removing the whole head in one call shifts the rest of the queue once instead of once per
	// sound.
	PendingFreeBulletsTravelSound.RemoveAt(0, NumFreed, false);
}

// Works out where the player listens from and the volumes that the culling, pass-by and light code
// test against. The source is the first controller's pawn, else a player character this machine
// has authority over, else the bare camera of the first controller. With none of these the volumes
// lie around the world origin and bHasPlayer keeps its default.
void ABulletManager::FindListener()
{
	FBulletAudioListener& L = Listener;
	// Starting from a default listener keeps values of an earlier player from surviving when this
	// pass finds none.
	L = FBulletAudioListener();
	UWorld* World = GetWorld();
	APlayerController* FirstController = World ? UGameplayStatics::GetPlayerController(World, 0) : nullptr;
	APlayerCharacter* Player = FirstController ? Cast<APlayerCharacter>(FirstController->GetPawn()) : nullptr;
	for (TActorIterator<APlayerCharacter> It(World); !Player && World && It; ++It)
	{
		Player = It->HasAuthority() ? *It : nullptr;
	}
	FRotator View = FRotator::ZeroRotator;
	FVector InnerBase = FVector::ZeroVector;
	float InnerOffset = AudioInnerCapsulePositionOffset;
	if (Player)
	{
		L.bHasPlayer = true;
		const APlayerCameraManager* Camera = Cast<APlayerCameraManager>(Player->GetControllerViewObject());
		L.Listener = Camera ? FTransform(Camera->GetCameraRotation(), Camera->GetCameraLocation()) : Player->GetActorTransform();
		// The character's own camera pair: on a client the remote player's camera arrives replicated.
		Player->GetCameraTransform(L.PlayerPoint, View);
		L.PlayerVelocity = Player->GetVelocity();
		// The inner capsule is built around the character's own location, while the sphere and the
		// light capsule use the camera point.
		InnerBase = Player->GetActorLocation();
	}
	else if (const APlayerCameraManager* Camera = FirstController ? FirstController->PlayerCameraManager : nullptr)
	{
		L.Listener = FTransform(Camera->GetCameraRotation(), Camera->GetCameraLocation());
		L.PlayerPoint = Camera->GetCameraLocation();
		View = Camera->GetCameraRotation();
		InnerBase = L.PlayerPoint;
		// The offset is dropped here because the capsule is already centred on the camera, not on
		// a character.
		InnerOffset = 0.f;
	}
	// The view is flattened to the horizontal plane, so pitch doesn't tilt the capsules. Looking
	// straight up or down leaves almost no horizontal part, and the result is then the zero
	// vector.
	L.ListeningDirection = FVector(View.Vector().X, View.Vector().Y, 0.f).GetSafeNormal(1e-8f);
	// The listener's own forward axis isn't flattened, so with this option the inner capsule tilts
	// with it.
	const FVector InnerDirection = bAudioCapsuleUsePlayerForward ? L.Listener.GetRotation().GetAxisX() : L.ListeningDirection;
	L.SphereCenter = L.PlayerPoint;
	L.SphereRadius = AudioSphereRadius;
	// A positive offset slides the capsule backward without changing its length: with distances of
	// 300 and an offset of 50 it reaches 250 ahead and 350 behind.
	L.InnerStart = InnerBase + (AudioInnerCapsuleForwardDistance - InnerOffset) * InnerDirection;
	L.InnerEnd = InnerBase - (InnerOffset + AudioInnerCapsuleBackwardDistance) * InnerDirection;
	L.InnerRadius = AudioInnerCapsuleRadius;
	// A zero direction has no orientation, so the light offset then stays unrotated, and both ends
	// of the light capsule below fall on its centre, leaving a sphere.
	const FQuat Flat = L.ListeningDirection.IsZero() ? FQuat::Identity : L.ListeningDirection.ToOrientationQuat();
	const FVector LightCenter = L.PlayerPoint + Flat.RotateVector(LightCapsuleOffset);
	L.LightStart = LightCenter + L.ListeningDirection * LightCapsuleHalfLength;
	L.LightEnd = LightCenter - L.ListeningDirection * LightCapsuleHalfLength;
	L.LightRadius = LightCapsuleRadius;
}

// Refreshes the listing of as many bullets as the budget allows, then elects leaders in every
// list, including lists none of whose bullets had a turn, because dead and departed entries must
// still be cleared out.
void ABulletManager::RunAudioCulling()
{
	const uint32 Frame = GetCurrentFrame();
	// The budget serves the bullets culled longest ago, which lie together in the list: once it is
	// spent, the bullets after them would only be asked and refused.
	for (int32 Index = 0; Index < ActiveBullets.Num() && !AudioCullQuota.IsSpent(); ++Index)
	{
		// Every entry holds a pool record: read without the shared pointer's null check.
		FBulletInstance& Bullet = *ActiveBullets[Index].Get();
		if (!AudioCullQuota.HasAllowance(Bullet.AudioCullFrame))
		{
			continue;
		}
		CullBullet(Bullet, Frame);
		// The quota is given the frame of the previous cull, so the stamp may be overwritten only
		// after this call.
		AudioCullQuota.Consume(Bullet.AudioCullFrame, Bullet.IsDying(), Frame);
		Bullet.AudioCullFrame = Frame;
	}
	for (TPair<uint8, TMap<FName, TArray<FBulletInstance*>>>& Quad : QuadTable)
	{
		for (auto It = Quad.Value.CreateIterator(); It; ++It)
		{
			ElectLeaders(It.Value());
			// ElectLeaders leaves its result in LeaderScratch and the next call resets it, so it
			// is counted at once. A key found in several octants adds up: 2 leaders in one and 1
			// in another give 3.
			LeaderCounts.FindOrAdd(It.Key()) += LeaderScratch.Num();
			if (It.Value().Num() == 0)
			{
				It.RemoveCurrent();
			}
		}
	}
	int32 Total = 0;
	for (const TPair<FName, int32>& Count : LeaderCounts)
	{
		Total += Count.Value;
	}
	// The value is sent only when it changed, and a total of 0 isn't sent, so the last nonzero
	// count stands.
	if (Total > 0 && Total != LastGlobalInstances)
	{
		UAkGameplayStatics::SetRTPCValue(nullptr, static_cast<float>(Total), 0, nullptr, AudioGlobalInstancesRTPC);
		LastGlobalInstances = Total;
	}
}

// Updates one bullet's distance, speed class and octant, and files it in the list for that octant
// and key. It doesn't choose who is heard: ElectLeaders does that from the lists and flags left
// here.
void ABulletManager::CullBullet(FBulletInstance& Bullet, uint32 Frame)
{
	const bool bWasInside = (Bullet.AudioFlags & FBulletInstance::Audio_InsideSphere) != 0;
	const bool bInside = FVector::DistSquared(Bullet.Position, Listener.SphereCenter) <= FMath::Square(Bullet.GetScaledRadius() + Listener.SphereRadius);
	// The old inside bit moves to the last-frame bit. That means the bullet's previous cull, which
	// may lie several frames back when the budget ran out.
	Bullet.AudioFlags = (Bullet.AudioFlags & ~(FBulletInstance::Audio_InsideSphere | FBulletInstance::Audio_InsideSphereLastFrame))
		| (bInside ? FBulletInstance::Audio_InsideSphere : 0) | (bWasInside ? FBulletInstance::Audio_InsideSphereLastFrame : 0);
	UAkAudioEvent* Travel = Bullet.SpawnData.TravelStartSfx;
	// A bullet that left the sphere keeps its listed flag here; ElectLeaders sees the cleared
	// inside bit, takes it off the list and clears the flag.
	if (!bInside || !IsValid(Travel))
	{
		return;
	}
	Bullet.ListenerDistanceSquared = FVector::DistSquared(Bullet.Position, Listener.Listener.GetLocation());
	UpdateDistanceBucket(Bullet);
	// Octants are relative to the listener's orientation, so turning the view can move a bullet to
	// another one. With quad culling off, every bullet shares code 0.
	const uint8 Code = AudioSettings.bQuadCulling ? AudioQuadCode(Listener.Listener.InverseTransformPosition(Bullet.Position)) : 0;
	const bool bHighVelocity = Travel->bOverrideHighVelocity ? Travel->bHighVelocity : Bullet.GetSpeed() > AudioSettings.HighVelocityThreshold;
	Bullet.AudioFlags = bHighVelocity ? (Bullet.AudioFlags | FBulletInstance::Audio_HighVelocity) : (Bullet.AudioFlags & ~FBulletInstance::Audio_HighVelocity);
	const FName Key = AudioSettings.bPerEvent ? Travel->GetFName() : AudioNoCullingKey;
	const bool bListed = (Bullet.AudioFlags & FBulletInstance::Audio_Listed) != 0;
	// The bullet must leave its old list while QuadCode still names it. Its leader flag is kept,
	// so ElectLeaders takes it up as a sitting leader in the new list.
	if (bListed && Code != Bullet.QuadCode)
	{
		if (TMap<FName, TArray<FBulletInstance*>>* OldQuad = QuadTable.Find(Bullet.QuadCode))
		{
			if (TArray<FBulletInstance*>* OldList = OldQuad->Find(Key))
			{
				OldList->Remove(&Bullet);
			}
		}
		Bullet.AudioFlags &= ~FBulletInstance::Audio_Listed;
	}
	else if (!bListed)
	{
		// Decided when a bullet is first listed, not when it changes octant: the flag marks one
		// that appeared inside the dead zone rather than flying into it. An override can widen the
		// zone but not shrink it. With a radius of 300, a bullet first listed at 100 is marked, as
		// 90000 exceeds 10000.
		const float DeadZone = FMath::Max(Bullet.SpawnData.DeadzoneRadiusOverride > 0.f ? Bullet.SpawnData.DeadzoneRadiusOverride : 0.f, AudioSettings.DeadZoneRadius);
		Bullet.AudioFlags = FMath::Square(DeadZone) > Bullet.ListenerDistanceSquared ? (Bullet.AudioFlags | FBulletInstance::Audio_DeadZone)
																					  : (Bullet.AudioFlags & ~FBulletInstance::Audio_DeadZone);
	}
	Bullet.QuadCode = Code;
	// Both new and moved bullets arrive here unlisted. The flag is what keeps a bullet from being
	// added twice.
	if ((Bullet.AudioFlags & FBulletInstance::Audio_Listed) == 0)
	{
		QuadTable.FindOrAdd(Code).FindOrAdd(Key).Add(&Bullet);
		Bullet.AudioFlags |= FBulletInstance::Audio_Listed;
	}
}

// Chooses which bullets of one list may be heard and leaves them in LeaderScratch. Entries that
// are gone are removed, sitting leaders are thinned, and then the other bullets, nearest first,
// try to join or displace them. Sitting leaders are judged more leniently than newcomers, so that
// sounds don't flicker on and off at a boundary.
void ABulletManager::ElectLeaders(TArray<FBulletInstance*>& List)
{
	using FB = FBulletInstance;
	TArray<FBulletInstance*>& Leaders = LeaderScratch;
	Leaders.Reset();
	for (int32 Index = 0; Index < List.Num();)
	{
		FBulletInstance* Entry = List[Index];
		const bool bGone = !Entry || !Entry->IsAlive() || Entry->IsDying() || (Entry->AudioFlags & FB::Audio_InsideSphere) == 0;
		if (bGone)
		{
			if (Entry)
			{
				// A departing leader is marked in transition before its leader bit is cleared;
				// that mark keeps RunTravelSoundsAndLights updating its sound.
				Entry->AudioFlags |= (Entry->AudioFlags & FB::Audio_Leader) != 0 ? FB::Audio_InTransition : 0;
				Entry->AudioFlags &= ~(FB::Audio_Listed | FB::Audio_Leader | FB::Audio_LeaderLastFrame);
			}
			// Removal keeps the order, which the insertion sort relies on to stay cheap. The index
			// isn't advanced, as the next entry now sits in this slot.
			List.RemoveAt(Index);
			continue;
		}
		if ((Entry->AudioFlags & FB::Audio_Leader) != 0)
		{
			Leaders.Add(Entry);
		}
		++Index;
	}
	if (List.Num() == 0)
	{
		return;
	}
	SortByListenerDistance(Leaders);
	// The first entry, in the order before this pass's sort, sets the limit for the whole list.
	const int32 Limit = AudioLeaderLimit(*List[0], AudioSettings);
	const float Margin = AudioSettings.CullingDistanceMargin;
	// Thin the leaders from the farthest: too many, or too close to a nearer one.
	for (int32 Index = Leaders.Num() - 1; Index >= 0; --Index)
	{
		FBulletInstance* Leader = Leaders[Index];
		// Leaders are sorted, so the index is the rank: with a limit of 3, the fourth nearest is
		// dropped unless leaders may cross octants.
		bool bDrop = Index + 1 > Limit && !AudioSettings.bLeadersCross;
		for (int32 Nearer = 0; !bDrop && Nearer < Index; ++Nearer)
		{
			// The margin favours sitting leaders: with a culling distance of 1000 and a margin of
			// 100, two leaders 950 apart both stay, while at 850 the farther one goes.
			bDrop = FVector::Dist(Leader->Position, Leaders[Nearer]->Position) < AudioCullingDistance(*Leader, AudioSettings) - Margin;
		}
		if (bDrop)
		{
			Leader->AudioFlags &= ~FB::Audio_Leader;
			Leaders.RemoveAt(Index);
		}
	}
	SortByListenerDistance(List);
	for (FBulletInstance* Entry : List)
	{
		if ((Entry->AudioFlags & FB::Audio_Leader) != 0)
		{
			continue;
		}
		const float DeadZone = FMath::Max(Entry->SpawnData.DeadzoneRadiusOverride > 0.f ? Entry->SpawnData.DeadzoneRadiusOverride : 0.f, AudioSettings.DeadZoneRadius);
		// A bullet that flew into the dead zone can't become a leader there. One marked as having
		// appeared inside gets past this test once, since the mark is cleared right after.
		if ((Entry->AudioFlags & FB::Audio_DeadZone) == 0 && Entry->ListenerDistanceSquared < FMath::Square(DeadZone))
		{
			continue;
		}
		Entry->AudioFlags &= ~FB::Audio_DeadZone;
		// Close: nearer to the leader than the culling distance of one of the two, widened by the
		// margin for a bullet already suppressed and narrowed otherwise.
		const float ReachMargin = (Entry->AudioFlags & FB::Audio_Suppressed) != 0 ? Margin : -Margin;
		// With a distance of 1000 and a margin of 100, a suppressed bullet is held back within
		// 1100 of a leader, any other within 900.
		const float EntryReach = AudioCullingDistance(*Entry, AudioSettings) + ReachMargin;
		int32 Insert = INDEX_NONE;
		bool bRejected = false;
		// With the limit on, leaders beyond it, such as high-velocity extras, aren't compared.
		// Without leaders the start is -1 and the loop is skipped.
		const int32 Start = (AudioSettings.bLimitLeaders ? FMath::Min(Limit, Leaders.Num()) : Leaders.Num()) - 1;
		for (int32 Index = Start; Index >= 0; --Index)
		{
			const FBulletInstance& Leader = *Leaders[Index];
			const float Distance = FVector::Dist(Entry->Position, Leader.Position);
			// The priority margin applies to squared distances: at 0.2, a leader 1000 away is
			// outranked by a bullet nearer than about 894. Insert moves forward with each leader
			// outranked, but a nearer leader that is too close still rejects the bullet.
			if (Entry->ListenerDistanceSquared < (1.f - AudioSettings.PriorityMargin) * Leader.ListenerDistanceSquared
				&& !(Distance < AudioCullingDistance(Leader, AudioSettings) + ReachMargin))
			{
				Insert = Index;
				continue;
			}
			if (Distance < EntryReach)
			{
				Entry->AudioFlags |= FB::Audio_Suppressed;
				bRejected = true;
				break;
			}
		}
		if (bRejected)
		{
			continue;
		}
		const bool bHighVelocityPass = IsAudioHighVelocity(Entry) && !AudioSettings.bLimitHighVelocity;
		if (Insert != INDEX_NONE)
		{
			Entry->AudioFlags = (Entry->AudioFlags | FB::Audio_Leader) & ~FB::Audio_Suppressed;
			Leaders.Insert(Entry, Insert);
			// The newcomer was placed ahead of an existing leader, so the one dropped from the end
			// is never the newcomer itself.
			if (AudioSettings.bLimitLeaders && Leaders.Num() > Limit && !bHighVelocityPass)
			{
				Leaders.Last()->AudioFlags &= ~FB::Audio_Leader;
				Leaders.Pop(false);
			}
		}
		else if (!AudioSettings.bLimitLeaders || Leaders.Num() < Limit || bHighVelocityPass)
		{
			Entry->AudioFlags = (Entry->AudioFlags | FB::Audio_Leader) & ~FB::Audio_Suppressed;
			Leaders.Add(Entry);
		}
	}
}

// Key is a travel event's name, or the shared key when culling isn't split by event. A key without
// an entry counts as 0.
int32 ABulletManager::GetLeaderCount(FName Key) const
{
	const int32* Found = LeaderCounts.Find(Key);
	return Found ? *Found : 0;
}

void ABulletManager::RunTravelSoundsAndLights(float DeltaTime)
{
	using FB = FBulletInstance;
	const uint32 Frame = GetCurrentFrame();
	const float DeltaMs = DeltaTime * 1000.f;
	// Any of these bits means a sound may have to start, continue or stop; a bullet with none of
	// them is skipped unless every sound is updated.
	const uint16 SoundState = FB::Audio_Leader | FB::Audio_LeaderLastFrame | FB::Audio_InTransition | FB::Audio_Playing;
	const bool bEverySound = !AudioSettings.bCulling || AudioSettings.bUpdateAll;
	for (int32 Index = 0; Index < ActiveBullets.Num(); ++Index)
	{
		// Every entry holds a pool record: read without the shared pointer's null check.
		FBulletInstance& Bullet = *ActiveBullets[Index].Get();
		// A bullet that died earlier in the frame stays in ActiveBullets until
		// ReturnDeadAndWriteMeshes takes it out.
		if (!Bullet.IsAlive())
		{
			continue;
		}
		if (bEverySound || (Bullet.AudioFlags & SoundState) != 0)
		{
			Bullet.UpdateTravelSound(AudioSettings, Listener, DeltaMs);
			TravelSoundQuota.Consume(Bullet.TravelSoundFrame, Bullet.IsDying(), Frame);
			Bullet.TravelSoundFrame = Frame;
		}
		// A bullet refused here keeps its old LightFrame, by which the quota judges it next time.
		if (LightQuota.HasAllowance(Bullet.LightFrame))
		{
			Bullet.UpdateLight(*this, Listener.LightStart, Listener.LightEnd, Listener.LightRadius);
			LightQuota.Consume(Bullet.LightFrame, Bullet.IsDying(), Frame);
			Bullet.LightFrame = Frame;
		}
	}
}
