/*
 * Gives the test level its one-byte network form and an actor that replicates it as a property and
 * records it as a multicast argument.
 */
#include "NetStructTestTypes.h"

#include "Net/UnrealNetwork.h"

bool FNetTestLevel::NetSerialize(FArchive& Ar, UPackageMap* Map, bool& bOutSuccess)
{
	// Clamping stops 300 from wrapping to 44, an acceptable level; it becomes 255, which the
	// reader refuses.
	uint8 Byte = static_cast<uint8>(FMath::Clamp(Level, 0, 255));
	Ar << Byte;
	if (Ar.IsLoading())
	{
		if (Ar.IsError())
		{
			return false;
		}
		Level = Byte;
		// Level is already overwritten here, so a caller that sees false must discard this struct.
		bOutSuccess = Byte <= 100;
	}
	return true;
}

ANetStructTestActor::ANetStructTestActor()
{
	bReplicates = true;
	bAlwaysRelevant = true;
}

void ANetStructTestActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ANetStructTestActor, Replicated);
}

void ANetStructTestActor::MulticastLevel_Implementation(const FNetTestLevel& InLevel)
{
	Received.Add(InLevel);
}
