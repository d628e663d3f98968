/*
 * Checks how a vendor and product number are packed into an FGuid, and how a fixture stands in for
 * the machine's controllers. The fixture stays in force between calls until ClearFixture, so the
 * steps of the second test depend on their order.
 */
#include "CoreMinimal.h"
#include "HAL/PlatformInputDevices.h"
#include "Misc/Guid.h"

#include <gtest/gtest.h>

// The product id sits in the high and the vendor id in the low half of the first word; a swap
// would classify every pad by its product number.
TEST(PlatformInputDevicesTests, PacksProductHighAndVendorLow)
{
	struct FCase
	{
		uint16 Vendor;
		uint16 Product;
		uint32 Expected;
	};
	// The first row packs as 0x02EA << 16 | 0x045E = 0x02EA045E; the 0xFFFF rows show that neither
	// half spills into the other.
	const FCase Cases[] = {{0x045E, 0x02EA, 0x02EA045Eu}, {0x057E, 0x0000, 0x0000057Eu}, {0x0000, 0xFFFF, 0xFFFF0000u}, {0xFFFF, 0xFFFF, 0xFFFFFFFFu}};
	for (const FCase& Case : Cases)
	{
		const FGuid Id = FPlatformInputDevices::MakeProductId(Case.Vendor, Case.Product);
		EXPECT_EQ(Id.A, Case.Expected);
		EXPECT_EQ(Id.B, 0u);
		EXPECT_EQ(Id.C, 0u);
		EXPECT_EQ(Id.D, 0u);
	}
}

TEST(PlatformInputDevicesTests, FixtureReplacesTheMachineAndCanFailAfterItsList)
{
	const TArray<FGuid> Pads = {FPlatformInputDevices::MakeProductId(1, 2), FPlatformInputDevices::MakeProductId(3, 4)};
	FPlatformInputDevices::SetFixture(Pads);
	TArray<FGuid> Listed = {FGuid(9, 9, 9, 9)};
	EXPECT_TRUE(FPlatformInputDevices::EnumerateGameControllers(Listed));
	ASSERT_EQ(Listed.Num(), 3) << "appends after what the caller had";
	EXPECT_EQ(Listed[1], Pads[0]);
	EXPECT_EQ(Listed[2], Pads[1]);

	// The second argument makes the enumeration report failure after it has listed the pads.
	FPlatformInputDevices::SetFixture(Pads, true);
	Listed.Reset();
	EXPECT_FALSE(FPlatformInputDevices::EnumerateGameControllers(Listed));
	EXPECT_EQ(Listed.Num(), 2) << "the pads listed before the failure are kept";

	FPlatformInputDevices::ClearFixture();
	Listed.Reset();
	// The result is not checked, because the machine may have no pads or several.
	FPlatformInputDevices::EnumerateGameControllers(Listed);
	for (const FGuid& Id : Listed)
	{
		EXPECT_NE(Id, Pads[0]) << "the fixture is gone";
	}
}
