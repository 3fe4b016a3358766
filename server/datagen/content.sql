-- Demo announcement banners and developer profiles. Images are files under
-- server/storage/<bucket>/, addressed by storage path; the procedures turn
-- them into full addresses of this deployment. The banners show every kind the
-- app draws: vector pictures (.svg), a raster picture (.png) and a vector
-- animation (.json).
set role tallyra_owner;
begin;

delete from tallyra.banner;
insert into tallyra.banner (image, redirect_url, display_order) values
  ('banners/student-ranking.svg', 'StudentRanking', 1),
  ('banners/semester-analytics.png', 'SemesterAnalytics', 2),
  ('banners/gpa-calculators.json', 'CgpaCalculator', 3),
  ('banners/sgpa-calculator.svg', 'SgpaCalculator', 4),
  ('banners/subject-analytics.svg', 'SubjectAnalytics', 5),
  ('banners/results-published.svg', '', 6);

delete from tallyra.developer;
insert into tallyra.developer (key, display_order, pic, name, github, linkedin) values
  ('aarav', 1, 'developers/aarav.png', 'Aarav Menon',
   'https://www.example.com/tallyra/aarav/code', 'https://www.example.com/tallyra/aarav/profile'),
  ('diya', 2, 'developers/diya.png', 'Diya Raghavan',
   'https://www.example.com/tallyra/diya/code', 'https://www.example.com/tallyra/diya/profile');

commit;
