#include "CorvainHelperLibrary.h"

#include "Engine/CollisionProfile.h"

uint8 UCorvainHelperLibrary::GetCollisionResponseToChannelFromProfile(FName ProfileName, uint8 CollisionChannel)
{
	const FCollisionResponseTemplate* Profile = UCollisionProfile::Get()->FindProfile(ProfileName);
	if (!Profile || CollisionChannel >= ECC_MAX)
	{
		return ECR_Block;
	}
	return static_cast<uint8>(Profile->ResponseToChannels.GetResponse(static_cast<ECollisionChannel>(CollisionChannel)));
}
