/*
 * Parses a small JSON object and applies each of its fields to a gun as a spawn argument, then
 * counts the gun's slots.
 */
#include "Dom/JsonObject.h"
#include "Game/Weapons/SpawnArg.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "WeaponTestTypes.h"
#include "WeaponWorldTest.h"

namespace
{
	class FWeaponSpawnArgTest : public FWeaponWorldTest
	{
	};
}

TEST_F(FWeaponSpawnArgTest, ASlotGroupArgumentGivesTheWeaponTwoFreeSlots)
{
	ARecordingGun* Gun = SpawnGun();
	ASSERT_NE(Gun, nullptr);
	ASSERT_GE(Gun->UpgradeSlots.Num(), 1);
	// Emptied first so that both counted slots come from the argument. The key picks element 0 of
	// the array, and the number 2 becomes two entries with no upgrade in them.
	Gun->UpgradeSlots[0].Slots.Reset();
	TSharedPtr<FJsonObject> Object;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"({"UpgradeSlots[0]": {"Slots": 2}})")), Object));
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object->Values)
	{
		FSpawnArg(Field.Key, Field.Value).ApplyToObject(Gun);
	}
	EXPECT_EQ(Gun->GetUpgradeSlots(EGunUpgradeSlotType::Any), 2);
	EXPECT_EQ(Gun->GetFreeUpgradeSlots(EGunUpgradeSlotType::Any), 2);
	EXPECT_EQ(Gun->GetUsedUpgradeSlots(EGunUpgradeSlotType::Any), 0);
}
