#include "GadgetTestTypes.h"

#include "Game/Damage/CorvainDamageType.h"

UTestBeamType::UTestBeamType()
{
	Data.BeamType = EBeamType::DirectBeam;
	Data.MaxDistance = 500.f;
	FBulletDamage Entry;
	Entry.DamageType = UCorvainDamageType::StaticClass();
	Entry.Damage = 10.f;
	Data.Damage.Add(Entry);
}
