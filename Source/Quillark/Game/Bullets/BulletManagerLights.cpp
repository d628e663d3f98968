// The bullet manager's lights: distance buckets and lights lent to bullets.
#include "Game/Bullets/BulletManager.h"

#include "Components/PointLightComponent.h"
#include "Game/Bullets/BulletConsoleVariables.h"

// Only a bullet holding a light is ever filed, so each bucket lists candidates for StealLight. A
// level with no bucket of its own leaves the bullet filed where it was.
void ABulletManager::UpdateDistanceBucket(FBulletInstance& Bullet)
{
	if (!Bullet.Light.IsValid())
	{
		return;
	}
	const int32 Level = Bullet.GetDistanceLevel(DistanceBucketThresholds);
	if (Level == Bullet.DistanceBucket || !DistanceBuckets.IsValidIndex(Level))
	{
		return;
	}
	// Leaving reads the old bucket and index, so it must come before both are overwritten.
	LeaveDistanceBucket(Bullet);
	Bullet.DistanceBucket = Level;
	Bullet.DistanceBucketIndex = DistanceBuckets[Level].Add(&Bullet);
}

// Removes in constant time through the stored index. With A, B, C in a bucket, removing A moves C
// to slot 0 and sets its index to 0. A bullet in no bucket passes through unchanged.
void ABulletManager::LeaveDistanceBucket(FBulletInstance& Bullet)
{
	if (DistanceBuckets.IsValidIndex(Bullet.DistanceBucket))
	{
		TArray<FBulletInstance*>& Bucket = DistanceBuckets[Bullet.DistanceBucket];
		const int32 Index = Bullet.DistanceBucketIndex;
		if (Bucket.IsValidIndex(Index) && Bucket[Index] == &Bullet)
		{
			// The bucket's last entry takes the place and learns its new index.
			Bucket.RemoveAtSwap(Index, 1, false);
			// False when the removed entry was the last one: nothing moved, so nothing needs a new
			// index.
			if (Bucket.IsValidIndex(Index))
			{
				Bucket[Index]->DistanceBucketIndex = Index;
			}
		}
	}
	Bullet.DistanceBucket = INDEX_NONE;
	Bullet.DistanceBucketIndex = INDEX_NONE;
}

// Only buckets beyond Level are robbed, so a light never moves to an equally far or farther
// bullet. With four buckets and Level 1, buckets 3 and 2 each give one up.
bool ABulletManager::StealLight(int32 Level)
{
	// From the farthest bucket inwards, each non-empty bucket gives up its first bullet's light.
	for (int32 Bucket = DistanceBuckets.Num() - 1; Bucket > Level; --Bucket)
	{
		if (DistanceBuckets[Bucket].Num() > 0)
		{
			FBulletInstance* Victim = DistanceBuckets[Bucket][0];
			if (Victim->Light.IsValid())
			{
				ReleaseLight(*Victim);
			}
			else
			{
				// The light component is gone, so this entry frees nothing and is only dropped
				// from the bucket.
				LeaveDistanceBucket(*Victim);
			}
		}
	}
	return FreeBulletsLight.Num() > 0;
}

void ABulletManager::AttachLight(FBulletInstance& Bullet)
{
	if (Bullet.Light.IsValid())
	{
		return;
	}
	int32 Preset = BulletConsoleVariables::GForceLightPreset >= 0 ? BulletConsoleVariables::GForceLightPreset : static_cast<int32>(Bullet.SpawnData.LightPreset);
	// Every preset above MEDIUM_LIGHT, forced or not, ends up as TTBOSS_LIGHT.
	Preset = Preset > static_cast<int32>(EBulletLightPreset::MEDIUM_LIGHT) ? static_cast<int32>(EBulletLightPreset::TTBOSS_LIGHT) : Preset;
	if (Preset == static_cast<int32>(EBulletLightPreset::NO_LIGHT) || !LightsPreset.IsValidIndex(Preset) || LightsPreset[Preset].AttenuationRadius <= 0.f)
	{
		return;
	}
	if (FreeBulletsLight.Num() == 0)
	{
		const int32 Level = Bullet.GetDistanceLevel(DistanceBucketThresholds);
		// A bullet past the last threshold may take a free light but never steals one.
		if (Level >= DistanceBucketThresholds.Num() || !StealLight(Level))
		{
			return;
		}
	}
	UPointLightComponent* Light = FreeBulletsLight.Pop(false);
	const FBulletLightSettings& Settings = LightsPreset[Preset];
	Bullet.LightSettings = Settings;
	Light->SetCastShadows(Settings.bCastShadows);
	Light->SetIntensityUnits(static_cast<ELightUnits>(Settings.IntensityUnits));
	Light->SetIntensity(BulletConsoleVariables::CVarForceHighLightIntensity.GetValueOnGameThread() ? 10000.f : Settings.Intesity);
	Light->SetLightColor(Bullet.SpawnData.Color, false);
	Light->SetAttenuationRadius(Settings.AttenuationRadius);
	Light->SetLightFalloffExponent(Settings.LightFalloffExponent);
	Light->SetUseInverseSquaredFalloff(false);
	Light->SetWorldLocationAndRotation(Bullet.Position, Bullet.Direction.ToOrientationQuat());
	Light->RegisterComponent();
	// Must be set before the bucket update, which ignores bullets without a light.
	Bullet.Light = Light;
	UpdateDistanceBucket(Bullet);
}

// The bucket holds a raw pointer to the bullet, so the entry goes together with the light. A
// component that no longer exists is not returned to the free list.
void ABulletManager::ReleaseLight(FBulletInstance& Bullet)
{
	LeaveDistanceBucket(Bullet);
	UPointLightComponent* Light = Bullet.Light.Get();
	Bullet.Light.Reset();
	if (Light)
	{
		Light->UnregisterComponent();
		FreeBulletsLight.Add(Light);
	}
}
