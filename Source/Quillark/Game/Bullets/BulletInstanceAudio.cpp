// A bullet's travel sound and its parameters.
#include "Game/Bullets/BulletInstance.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Bullets/BulletAudioTypes.h"
#include "Game/Bullets/BulletManager.h"
#include "Math/UnrealMathUtility.h"

namespace
{
	// The calls below pass null for the RTPC asset, so Wwise finds each parameter by these strings
	// and they must match the names in the sound project.
	const FString TravelPriorityRTPC(TEXT("Projectiles_Priority"));
	const FString TravelPerTypeRTPC(TEXT("Projectiles_Instances_PerType"));
	const FString TravelDopplerRTPC(TEXT("Doppler_Delta"));
	const FName TravelNoCullingKey(TEXT("NoCulling"));

	// The result is in milliseconds: it is used as an interpolation time and counted down by
	// DeltaMs.
	float TravelFadeTime(const FBulletInstance& Bullet, const FBulletAudioSettings& Settings)
	{
		return (Bullet.AudioFlags & FBulletInstance::Audio_HighVelocity) != 0 ? Settings.FadeTimeHighVelocity : Settings.FadeTime;
	}

	float SquaredDistanceToSegment(const FVector& Point, const FVector& Start, const FVector& End)
	{
		return FVector::DistSquared(Point, FMath::ClosestPointOnSegment(Point, Start, End));
	}
}

// Takes a component from the manager if the bullet holds none, then posts the travel event. When
// there is no component or no valid event it returns before Audio_Playing is set, so a later call
// can try again.
void FBulletInstance::StartTravelSound(const FBulletAudioSettings& Settings)
{
	ABulletManager* Owner = Manager.Get();
	if (!TravelSound.IsValid() && Owner)
	{
		TravelSound = Owner->TakeTravelSound();
	}
	UAkComponent* Sound = TravelSound.Get();
	UAkAudioEvent* Travel = SpawnData.TravelStartSfx;
	if (!Sound || !IsValid(Travel))
	{
		return;
	}
	// The bullet's own parameters go out before the event is posted, so the sound begins with them
	// in place.
	for (const TPair<FName, float>& Parameter : SpawnData.AudioRTPCs)
	{
		Sound->SetRTPCValue(nullptr, Parameter.Value, 0, Parameter.Key.ToString());
	}
	// With RTPC culling the priority parameter acts as the fader: it is put at 0, the event is
	// posted, and the value then glides to 100 over the fade time. Otherwise it jumps to 100
	// before the post.
	if (Settings.bRTPCCulling && Settings.bCulling)
	{
		float Fade = TravelFadeTime(*this, Settings);
		if ((AudioFlags & Audio_FadingOut) != 0)
		{
			// Still sounding: the fade in starts from where the fade out got to.
			Fade -= FadeOutTimeLeftMs;
		}
		else
		{
			Sound->SetRTPCValue(nullptr, 0.f, 0, TravelPriorityRTPC);
			Sound->PostAkEvent(Travel);
		}
		AudioFlags = (AudioFlags | Audio_FadingIn | Audio_InTransition) & ~Audio_FadingOut;
		// Keeps the fraction of a millisecond that the cast to int32 drops from the interpolation
		// time. UpdateTravelSound counts this value down to know when the fade in is over.
		FadeInTimeLeftMs = Fade;
		Sound->SetRTPCValue(nullptr, 100.f, static_cast<int32>(Fade), TravelPriorityRTPC);
	}
	else
	{
		Sound->SetRTPCValue(nullptr, 100.f, 0, TravelPriorityRTPC);
		Sound->PostAkEvent(Travel);
	}
	AudioFlags |= Audio_Playing;
}

// A soft stop under RTPC culling just starts a fade to 0 and leaves the component with the bullet;
// UpdateTravelSound releases it once the time has run out. A hard stop, or a stop without that
// culling, releases at once.
void FBulletInstance::StopTravelSound(const FBulletAudioSettings& Settings, bool bHardStop)
{
	UAkComponent* Sound = TravelSound.Get();
	if (!Sound)
	{
		return;
	}
	if (!bHardStop && Settings.bRTPCCulling && Settings.bCulling)
	{
		float Fade = TravelFadeTime(*this, Settings);
		if ((AudioFlags & Audio_FadingIn) != 0)
		{
			AudioFlags &= ~Audio_FadingIn;
			// Fades out for as long as it had faded in. With a fade time of 500 ms and 200 ms of
			// the fade in left, 300 ms have been heard, so the fade out takes 300 ms.
			Fade -= FadeInTimeLeftMs;
		}
		FadeOutTimeLeftMs = Fade;
		Sound->SetRTPCValue(nullptr, 0.f, static_cast<int32>(Fade), TravelPriorityRTPC);
		AudioFlags |= Audio_FadingOut | Audio_InTransition;
		return;
	}
	ReleaseTravelSound(!bHardStop);
}

void FBulletInstance::ReleaseTravelSound(bool bPostStop)
{
	UAkComponent* Sound = TravelSound.Get();
	if (!Sound)
	{
		return;
	}
	// The stop event is posted for a soft end when no pass-by tail has been played. In the other
	// cases the component itself is stopped.
	if (bPostStop && IsValid(SpawnData.TravelStopSfx) && (AudioFlags & Audio_PassByPlayed) == 0)
	{
		Sound->PostAkEvent(SpawnData.TravelStopSfx);
	}
	else
	{
		Sound->Stop();
	}
	// The playing and fade bits are cleared together, before the manager takes over, so no
	// countdown carries on for a sound that has been given up.
	AudioFlags &= ~(Audio_Playing | Audio_FadingIn | Audio_FadingOut | Audio_InTransition);
	if (ABulletManager* Owner = Manager.Get())
	{
		Owner->ReleaseTravelSound(*this);
	}
}

void FBulletInstance::UpdateTravelSound(const FBulletAudioSettings& Settings, const FBulletAudioListener& Listener, float DeltaMs)
{
	UAkAudioEvent* Travel = SpawnData.TravelStartSfx;
	const bool bTravel = IsValid(Travel);
	// A bullet with neither a travel event nor a tail has nothing to update, and ghosts are
	// silent. This return also leaves the last-frame bits as they were.
	if ((!bTravel && !IsValid(SpawnData.PassByTailSFX)) || IsGhost())
	{
		return;
	}
	// Without culling the sphere bits are worked out here, with the old inside bit moved into the
	// last-frame bit. With culling on, this method reads the bits as it finds them.
	if (!Settings.bCulling)
	{
		const bool bWasInside = (AudioFlags & Audio_InsideSphere) != 0;
		// Compares squares to avoid a root. A bullet of radius 10 and a sphere of radius 500 count
		// as touching up to a distance of 510.
		const bool bInside = FVector::DistSquared(Position, Listener.SphereCenter) <= FMath::Square(GetScaledRadius() + Listener.SphereRadius);
		AudioFlags = (AudioFlags & ~(Audio_InsideSphere | Audio_InsideSphereLastFrame)) | (bInside ? Audio_InsideSphere : 0)
			| (bWasInside ? Audio_InsideSphereLastFrame : 0);
	}
	const bool bInside = (AudioFlags & Audio_InsideSphere) != 0;
	const bool bLeader = (AudioFlags & Audio_Leader) != 0;
	// Exempt sounds are started as soon as they are not playing, whatever the sphere and leader
	// bits say.
	if (bTravel && Travel->bCullingExempt)
	{
		if ((AudioFlags & Audio_Playing) == 0)
		{
			StartTravelSound(Settings);
		}
		UpdateVelocityRTPC();
		UpdateInstancesPerTypeRTPC();
	}
	else
	{
		// The countdown happens inside the condition, and the bit is tested first, so time is
		// taken off only while that fade is running.
		if ((AudioFlags & Audio_FadingOut) != 0 && (FadeOutTimeLeftMs -= DeltaMs) <= 0.f)
		{
			ReleaseTravelSound(true);
		}
		else if ((AudioFlags & Audio_FadingIn) != 0 && (FadeInTimeLeftMs -= DeltaMs) <= 0.f)
		{
			AudioFlags &= ~(Audio_FadingIn | Audio_InTransition);
		}
		const bool bSphereChanged = bInside != ((AudioFlags & Audio_InsideSphereLastFrame) != 0);
		const bool bChange = Settings.bCulling ? (bLeader != ((AudioFlags & Audio_LeaderLastFrame) != 0) || bSphereChanged) : bSphereChanged;
		const bool bWish = Settings.bCulling ? ((bInside && bSphereChanged) || bLeader) : bInside;
		if (bChange)
		{
			if (bWish && (AudioFlags & Audio_Playing) == 0)
			{
				StartTravelSound(Settings);
			}
			else
			{
				AudioFlags &= ~Audio_InsideInnerCapsule;
				StopTravelSound(Settings, false);
			}
		}
		if (bLeader)
		{
			UpdateVelocityRTPC();
			UpdateInstancesPerTypeRTPC();
		}
	}
	if (bInside)
	{
		// The old bit is read before it is overwritten, because the tail belongs to the moment of
		// crossing into the inner capsule and not to each frame spent inside it.
		const bool bWasInner = (AudioFlags & Audio_InsideInnerCapsule) != 0;
		const bool bInner = SquaredDistanceToSegment(Position, Listener.InnerStart, Listener.InnerEnd) <= FMath::Square(GetScaledRadius() + Listener.InnerRadius);
		AudioFlags = bInner ? (AudioFlags | Audio_InsideInnerCapsule) : (AudioFlags & ~Audio_InsideInnerCapsule);
		// The order matters: Travel is dereferenced only after bTravel has been found true.
		const bool bMayTail = bLeader || !bTravel || Travel->bCullingExempt;
		if (bInner && !bWasInner && IsValid(SpawnData.PassByTailSFX) && bMayTail)
		{
			ABulletManager* Owner = Manager.Get();
			// A bullet with a tail but no travel event never went through StartTravelSound, so it
			// may need a component here.
			if (!TravelSound.IsValid() && Owner)
			{
				TravelSound = Owner->TakeTravelSound();
			}
			if (UAkComponent* Sound = TravelSound.Get())
			{
				Sound->PostAkEvent(SpawnData.PassByTailSFX);
				AudioFlags |= Audio_PassByPlayed;
			}
		}
	}
	if (UAkComponent* Sound = TravelSound.Get())
	{
		Sound->SetWorldLocationAndRotation(Position, OrientationOf(Direction));
		const FVector ToPlayer = Listener.PlayerPoint - Position;
		// Less than 1e-8 units from the player point there is no usable direction, and
		// GetUnsafeNormal would divide by almost zero, so the x axis stands in.
		const FVector Unit = ToPlayer.SizeSquared() < 1e-16f ? FVector(1.f, 0.f, 0.f) : ToPlayer.GetUnsafeNormal();
		// The dot product gives the closing speed, positive while the gap shrinks. A bullet flying
		// at 1000 towards a player who runs straight away from it at 300 sends 700.
		Sound->SetRTPCValue(nullptr, (Velocity - Listener.PlayerVelocity) | Unit, 0, TravelDopplerRTPC);
	}
	// Stored last, since the comparison above needs the previous frame's value.
	AudioFlags = (AudioFlags & Audio_Leader) != 0 ? (AudioFlags | Audio_LeaderLastFrame) : (AudioFlags & ~Audio_LeaderLastFrame);
}

void FBulletInstance::UpdateVelocityRTPC()
{
	UAkComponent* Sound = TravelSound.Get();
	const float Speed = GetSpeed();
	// An unchanged speed is not sent again, which spares a Wwise call for bullets in steady
	// flight.
	if (!Sound || Speed == LastSentSpeed)
	{
		return;
	}
	// The name is looked up once and kept with the bullet. While it is still empty, LastSentSpeed
	// stays untouched, so the next update tries again.
	if (VelocityRTPCName.IsEmpty())
	{
		const ABulletManager* Owner = Manager.Get();
		VelocityRTPCName = Owner && Owner->AudioManager ? Owner->AudioManager->BulletVelocityRTPC : FString();
	}
	if (VelocityRTPCName.Len() >= 1)
	{
		Sound->SetRTPCValue(nullptr, Speed, 0, VelocityRTPCName);
		LastSentSpeed = Speed;
	}
}

void FBulletInstance::UpdateInstancesPerTypeRTPC()
{
	UAkComponent* Sound = TravelSound.Get();
	const ABulletManager* Owner = Manager.Get();
	if (!Sound || !Owner || !IsValid(SpawnData.TravelStartSfx))
	{
		return;
	}
	const int32 Count = Owner->GetLeaderCount(SpawnData.TravelStartSfx->GetFName());
	// A count of zero is not sent; the parameter then keeps its last value.
	if (Count > 0 && Count != LastSentPerTypeCount)
	{
		Sound->SetRTPCValue(nullptr, static_cast<float>(Count), 0, TravelPerTypeRTPC);
		LastSentPerTypeCount = Count;
	}
}
