/*
 * TickComponent waits out Delay, gives the gun the current element's classes, fires, then loads
 * the next element's delay. Releasing the trigger freezes Delay and PatternIndex, so without
 * bResetPatternOnStart the next press resumes where the last one stopped.
 */
#include "Game/Weapons/FiringBehaviors/PatternFire.h"

#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Weapons/ModularGun.h"

void UPatternFire::StartFiring()
{
	if (bIsFiring)
	{
		return;
	}
	bIsFiring = true;
	if (bResetPatternOnStart)
	{
		PatternIndex = 0;
		if (!Patterns.IsEmpty())
		{
			Delay = Patterns[0].DelayBefore;
		}
	}
}

float UPatternFire::GetAverageFireRate() const
{
	if (Patterns.IsEmpty())
	{
		return 0.f;
	}
	float Total = 0.f;
	for (const FPatternFireElement& Element : Patterns)
	{
		Total += Element.DelayBefore;
	}
	// Delays of 0.2 s and 0.6 s average 0.4 s, which gives 2.5 shots a second.
	return 1.f / (Total / Patterns.Num());
}

float UPatternFire::GetPeakFireRate() const
{
	// Zero stands for no delay seen yet, since an element without a delay returns at once.
	float Shortest = 0.f;
	for (const FPatternFireElement& Element : Patterns)
	{
		if (Element.DelayBefore <= 0.f)
		{
			return MostFramesPerSecond;
		}
		Shortest = Shortest > 0.f ? FMath::Min(Shortest, Element.DelayBefore) : Element.DelayBefore;
	}
	return Shortest > 0.f ? AtMostAShotAFrame(1.f / Shortest) : MostFramesPerSecond;
}

void UPatternFire::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!bIsFiring || !IsValid(OwnerGun) || !Patterns.IsValidIndex(PatternIndex))
	{
		return;
	}
	if (DeltaTime < Delay)
	{
		Delay -= DeltaTime;
		return;
	}
	ConsumeFromClip();
	const FPatternFireElement& Element = Patterns[PatternIndex];
	// An element without a class leaves the gun with the one it already has, possibly set by an
	// earlier element.
	if (Element.Bullet.Get() != nullptr)
	{
		OwnerGun->Bullet = Element.Bullet;
	}
	if (Element.BulletPattern.Get() != nullptr)
	{
		OwnerGun->BulletPattern = Element.BulletPattern;
	}
	OwnerGun->FireShot(FRotator::ZeroRotator);
	// With three elements, index 2 wraps to 0.
	PatternIndex = (PatternIndex + 1) % Patterns.Num();
	Delay = Patterns[PatternIndex].DelayBefore;
}
