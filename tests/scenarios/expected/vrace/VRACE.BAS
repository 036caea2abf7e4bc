TO11 1ƒ†ƒLƒmƒcƒoƒT      $##590‚i‚i‚i‚j‚j‚j
TO11 2ƒqƒNƒCƒEƒ}       $##480‚i‚i‚i‚j‚j‚j
TO11 3ƒzƒVƒ]ƒ‰        $##600‚i‚i‚i‚j‚j‚j
TO11 4ƒAƒJƒcƒL        $##600‚i‚i‚i‚j‚j‚j
TO11 5ƒ~ƒJƒdƒL        $##600‚i‚i‚i‚j‚j‚j
TO11 6ƒ†ƒLƒmƒnƒi       $##600‚i‚i‚i‚j‚j‚j
