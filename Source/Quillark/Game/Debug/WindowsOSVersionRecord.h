#pragma once

#include "CoreMinimal.h"

// What the benchmark's operating-system text is made from: the Windows version record and the
// product type, read from the system on Windows only.
struct FWindowsOSVersionRecord
{
	// Suite mask bits and product types as Windows reports them.
	static constexpr uint32 SuiteEnterprise = 0x0002;
	static constexpr uint32 SuiteDatacenter = 0x0080;
	static constexpr uint32 SuitePersonal = 0x0200;
	static constexpr uint32 SuiteStorageServer = 0x2000;
	static constexpr uint32 SuiteHomeServer = 0x8000;

	bool bRead = false;
	int32 Major = 0;
	int32 Minor = 0;
	int32 Build = 0;
	uint32 SuiteMask = 0;
	bool bWorkstation = true;
	// The server-R2 system metric (5.2 only).
	bool bServerR2 = false;
	bool bX64Processor = false;
	// Whether the product-type query exists, and what it answered.
	bool bHasProductInfo = false;
	uint32 ProductType = 0;
};
