#include "CorvainHelperLibrary.h"

#include "Engine/CollisionProfile.h"
#include "Engine/World.h"

uint8 UCorvainHelperLibrary::GetCollisionResponseToChannelFromProfile(FName ProfileName, uint8 CollisionChannel)
{
	const FCollisionResponseTemplate* Profile = UCollisionProfile::Get()->FindProfile(ProfileName);
	if (!Profile || CollisionChannel >= ECC_MAX)
	{
		return ECR_Block;
	}
	return static_cast<uint8>(Profile->ResponseToChannels.GetResponse(static_cast<ECollisionChannel>(CollisionChannel)));
}

FVector UCorvainHelperLibrary::FindFurthestPositionOverGroundBetweenPointAndPlayer(const UObject* WorldContextObj, FVector Point, FVector Player)
{
	constexpr ECollisionChannel GroundChannel = ECC_GameTraceChannel8;
	const float Distance = (Player - Point).Size();
	if (Distance < 50.f)
	{
		return Point;
	}
	const int32 Samples = Distance >= 500.f ? 10 : FMath::FloorToInt(Distance / 50.f);
	const float Spacing = Distance / static_cast<float>(Samples);
	const FVector Direction = (Player - Point) / Distance;
	const UWorld* World = WorldContextObj != nullptr ? WorldContextObj->GetWorld() : nullptr;
	for (int32 Index = 0; Index < Samples && World != nullptr; ++Index)
	{
		const FVector Sample = Point + Direction * (static_cast<float>(Index) * Spacing);
		FHitResult Hit;
		if (World->LineTraceSingleByChannel(Hit, Sample + FVector(0.f, 0.f, 1000.f), Sample - FVector(0.f, 0.f, 1000.f), GroundChannel))
		{
			return Sample;
		}
	}
	return Player;
}
